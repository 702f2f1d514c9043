#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One archive kept in the backup repository for this client, as the client
// service lists it. Fields are declared in the order they travel.
class hv_archive_short
{
public:
    // What names an archive: its own id and the id of the archive it
    // builds on. Every request that names a repository archive carries it
    // in this type, never narrower.
    using id_type = unsigned long;

    id_type id_ = 0;
    unsigned long task_id_ = 0;
    std::string client_hostname_;
    std::string name_;
    id_type reference_id_ = 0;
    std::string resource_type_;
    std::string resource_;
    std::string backup_type_;
    std::string pool_;
    unsigned long archive_size_ = 0;
    unsigned long snapshot_size_ = 0;
    std::string created_;
    std::string creation_duration_;
    std::string transmission_duration_;
    std::string crypt_duration_;
    std::string crypt_algorithm_;
    bool digitally_signed_ = false;
    unsigned int verification_status_ = 0;
    std::string reserved1_;
    std::string reserved2_;
    unsigned int class_version_ = 0;

    id_type get_id() const { return id_; }
    unsigned long get_task_id() const { return task_id_; }
    std::string get_client_hostname() const { return client_hostname_; }
    std::string get_name() const { return name_; }
    id_type get_reference_id() const { return reference_id_; }
    std::string get_resource_type() const { return resource_type_; }
    std::string get_resource() const { return resource_; }
    std::string get_backup_type() const { return backup_type_; }
    std::string get_pool() const { return pool_; }
    unsigned long get_archive_size() const { return archive_size_; }
    unsigned long get_snapshot_size() const { return snapshot_size_; }
    std::string get_created() const { return created_; }
    std::string get_creation_duration() const { return creation_duration_; }
    std::string get_transmission_duration() const { return transmission_duration_; }
    std::string get_crypt_duration() const { return crypt_duration_; }
    std::string get_crypt_algorithm() const { return crypt_algorithm_; }
    bool is_digitally_signed() const { return digitally_signed_; }
    unsigned int verification_status() const { return verification_status_; }

    // Untranslated text of the verification status code.
    std::string verification_status_str() const;

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& id_& task_id_& client_hostname_& name_& reference_id_& resource_type_& resource_& backup_type_&
            pool_& archive_size_& snapshot_size_& created_& creation_duration_& transmission_duration_&
                crypt_duration_& crypt_algorithm_& digitally_signed_& verification_status_& reserved1_&
                    reserved2_;
        class_version_ = version;
    }
};
