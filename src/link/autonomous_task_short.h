/*
 * Holds one task as plain values that Boost serialization fills or writes through a single
 * serialize template. The codes stay raw integers, so an unknown one survives reading and only
 * shows up as a fallback text when a _str method is called.
 */
#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One task of the client service's own queue in autonomous mode.
// Fields are declared in the order they travel.
class autonomous_task_short
{
public:
    unsigned long task_id_ = 0;
    std::string module_;
    std::string resource_;
    int task_type_ = 0;
    int status_ = 0;
    int backup_type_ = 0;
    std::string archive_id_;
    std::string created_;
    std::string status_changed_;
    std::string finished_;
    std::string progress_;
    unsigned int priority_ = 0;
    unsigned int class_version_ = 0;

    unsigned long task_id() const { return task_id_; }
    std::string module() const { return module_; }
    std::string resource() const { return resource_; }
    int status() const { return status_; }
    std::string archive_id() const { return archive_id_; }
    std::string created() const { return created_; }
    std::string status_changed() const { return status_changed_; }
    std::string finished() const { return finished_; }
    std::string progress() const { return progress_; }
    unsigned int priority() const { return priority_; }

    // Untranslated texts of the three codes.
    std::string task_type_str() const;
    std::string status_str() const;
    std::string backup_type_str() const;

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        // The same chain serves reading and writing, so reordering or inserting a field changes
        // the format for both directions and breaks the exchange with a peer that keeps the old
        // order.
        ar& task_id_& module_& resource_& task_type_& status_& backup_type_& archive_id_& created_&
            status_changed_& finished_& progress_& priority_;
        // Not part of the chain above: when reading, this is the class version Boost found in the
        // archive.
        class_version_ = version;
    }
};
