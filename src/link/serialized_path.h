#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One entry of a directory or block device listing of the client host.
class serialized_path
{
public:
    serialized_path() = default;
    explicit serialized_path(std::string p) : path(std::move(p)) {}

    std::string path;
    unsigned int class_version_ = 0;

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& path;
        class_version_ = version;
    }
};
