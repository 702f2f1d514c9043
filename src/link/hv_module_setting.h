#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One setting handed to a backup module along with a restore or an urgent
// backup. The third string travels between the name and the value.
class hv_module_setting
{
public:
    hv_module_setting() = default;
    hv_module_setting(std::string name, std::string value, std::string third)
        : name_(std::move(name)), third_(std::move(third)), value_(std::move(value))
    {
    }

    std::string name_;
    std::string third_;
    std::string value_;
    unsigned int class_version_ = 0;

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& name_& third_& value_;
        class_version_ = version;
    }
};
