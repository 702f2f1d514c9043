#pragma once

#include "ConfigEntity.h"

namespace hv_config {

// A comment line; the text is everything after the "#", leading spaces
// included.
class Comment : public ConfigEntity
{
public:
    explicit Comment(std::string text) : ConfigEntity(Comment_type), text_(std::move(text)) {}

    std::string get() const override;
    std::string getPure() const { return text_; }

private:
    std::string text_;
};

} // namespace hv_config
