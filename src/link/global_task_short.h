#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One task of the client's queue in client-server mode.
// Fields are declared in the order they travel.
class global_task_short
{
public:
    unsigned long id_ = 0;
    std::string task_type_;
    std::string resource_type_;
    std::string backup_type_;
    std::string resource_;
    unsigned long rule_id_ = 0;
    unsigned long strategy_id_ = 0;
    std::string pool_;
    std::string status_;
    // Travels in the list, but is overwritten by the class version once read.
    unsigned int class_version_ = 0;
    std::string created_;
    unsigned long repository_id_ = 0;

    unsigned long get_id() const { return id_; }
    std::string get_task_type() const { return task_type_; }
    std::string get_resource_type() const { return resource_type_; }
    std::string get_backup_type() const { return backup_type_; }
    std::string get_resource() const { return resource_; }
    unsigned long get_rule_id() const { return rule_id_; }
    unsigned long get_strategy_id() const { return strategy_id_; }
    std::string get_pool() const { return pool_; }
    std::string get_status() const { return status_; }
    std::string get_created() const { return created_; }
    unsigned long get_repository_id() const { return repository_id_; }

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& id_& task_type_& resource_type_& backup_type_& resource_& rule_id_& strategy_id_& pool_& status_&
            class_version_& created_& repository_id_;
        class_version_ = version;
    }
};
