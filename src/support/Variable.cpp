/*
 * Joins name and value; the string behind `name_` must outlive the variable.
 */
#include "Variable.h"

std::string hv_config::Variable::get() const
{
    return *name_ + " " + value_;
}
