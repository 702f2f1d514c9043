#pragma once

#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <string>
#include <vector>

// One backup module of the client. Fields are declared in the order they
// travel; the archiving-support flag is learnt afterwards by a query of its own.
class hv_module
{
public:
    unsigned int reserved1_ = 0;
    std::string name;
    std::string system_name;
    bool filesystem = false;
    std::string default_resource;
    bool full_allowed = true;
    bool incremental_allowed = false;
    bool differential_allowed = false;
    std::vector<std::string> reserved2_;
    unsigned int class_version_ = 0;

    // Not serialized: set by the archiving-support query.
    bool archiving_supported = false;

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& reserved1_& name& system_name& filesystem& default_resource& full_allowed& incremental_allowed&
            differential_allowed& reserved2_;
        class_version_ = version;
    }
};
