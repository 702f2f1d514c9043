#pragma once

#include <exception>
#include <string>

namespace hv_config {

// A settings file that cannot be opened, or a line of an unknown kind.
class WrongConfigException : public std::exception
{
public:
    explicit WrongConfigException(std::string text) : text_(std::move(text)) {}
    const char* what() const noexcept override;

private:
    std::string text_;
};

} // namespace hv_config
