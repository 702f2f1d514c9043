/*
 * Hands out the stored name, valid as long as the exception lives.
 */
#include "VariableAbsentException.h"

const char* hv_config::VariableAbsentException::what() const noexcept
{
    return name_.c_str();
}
