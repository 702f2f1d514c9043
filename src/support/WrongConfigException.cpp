/*
 * Hands out the stored text, valid as long as the exception lives.
 */
#include "WrongConfigException.h"

const char* hv_config::WrongConfigException::what() const noexcept
{
    return text_.c_str();
}
