#pragma once

#include <exception>
#include <string>

namespace hv_config {

// A name looked up or removed that the file does not hold; what() is the
// name alone.
class VariableAbsentException : public std::exception
{
public:
    explicit VariableAbsentException(std::string name) : name_(std::move(name)) {}
    const char* what() const noexcept override;

private:
    std::string name_;
};

} // namespace hv_config
