#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// Encryption algorithm code of an autonomous archive; the manager carries it
// without interpreting it, so any integer value is valid.
enum crypto_algorithm : int
{
};

// One archive kept locally by the client service in autonomous mode.
// Fields are declared in the order they travel.
class autonomous_archive_short
{
public:
    std::string id_;
    std::string reserved1_;
    std::string created_;
    std::string backup_type_;
    std::string resource_;
    std::string reference_;
    std::string module_;
    int reserved2_ = 0;
    crypto_algorithm crypto_algorithm_ = crypto_algorithm(0);
    std::string reserved3_;
    unsigned long archive_size_ = 0;
    std::string reserved4_;
    std::string reserved5_;
    unsigned long snapshot_size_ = 0;
    std::string reserved6_;
    unsigned int class_version_ = 0;

    std::string id() const { return id_; }
    std::string created() const { return created_; }
    std::string backup_type() const { return backup_type_; }
    std::string resource() const { return resource_; }
    std::string reference() const { return reference_; }
    std::string module() const { return module_; }
    unsigned long archive_size() const { return archive_size_; }
    unsigned long snapshot_size() const { return snapshot_size_; }

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& id_& reserved1_& created_& backup_type_& resource_& reference_& module_& reserved2_&
            crypto_algorithm_& reserved3_& archive_size_& reserved4_& reserved5_& snapshot_size_& reserved6_;
        class_version_ = version;
    }
};
