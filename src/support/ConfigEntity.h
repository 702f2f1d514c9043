#pragma once

#include <ostream>
#include <string>

namespace hv_config {

enum ConfigEntityType
{
    Comment_type = 0,
    Variable_type = 1,
};

// One line of a settings file: a comment or a variable.
class ConfigEntity
{
public:
    explicit ConfigEntity(ConfigEntityType type) : type_(type) {}
    virtual ~ConfigEntity();

    // The line exactly as it is written to a file, without its line end.
    virtual std::string get() const = 0;

    ConfigEntityType getType() const { return type_; }

private:
    ConfigEntityType type_;
};

// Writes the line and a line end.
std::ostream& operator<<(std::ostream& out, const ConfigEntity& entity);

} // namespace hv_config
