#pragma once

#include "ConfigEntity.h"

namespace hv_config {

// A setting: a name and its value. The name itself is kept once, as the key
// of the file's index; the variable points at it.
class Variable : public ConfigEntity
{
public:
    Variable(const std::string* name, std::string value)
        : ConfigEntity(Variable_type), name_(name), value_(std::move(value))
    {
    }

    // The name, one space and the value.
    std::string get() const override;
    std::string getName() const { return *name_; }
    std::string getValue() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }

private:
    const std::string* name_;
    std::string value_;
};

} // namespace hv_config
