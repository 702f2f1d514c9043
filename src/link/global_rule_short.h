/*
 * Carries one schedule rule between a Boost archive and the code that reads it. Loading fills the
 * members through serialize(), and the getters then hand out copies, so callers can't alter the
 * rule through them. Values are kept as they arrive, with no range or format check; before a load
 * the numbers are zero and the texts empty.
 */
#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// One rule of the global schedule that concerns this client.
// Fields are declared in the order they travel.
class global_rule_short
{
public:
    unsigned int id_ = 0;
    std::string name_;
    unsigned int storage_capacity_ = 0;
    unsigned int min_ = 0;
    unsigned int hour_ = 0;
    unsigned int dom_ = 0;
    unsigned int mon_ = 0;
    unsigned int dow_ = 0;
    std::string validity_start_period_;
    std::string validity_end_period_;
    std::string resource_type_;
    std::string resource_;
    std::string backup_type_;
    std::string crypto_algorithm_;
    std::string status_of_rule_;
    unsigned int class_version_ = 0;

    unsigned int get_id() const { return id_; }
    std::string get_name() const { return name_; }
    unsigned int get_storage_capacity() const { return storage_capacity_; }
    unsigned int get_min() const { return min_; }
    unsigned int get_hour() const { return hour_; }
    unsigned int get_dom() const { return dom_; }
    unsigned int get_mon() const { return mon_; }
    unsigned int get_dow() const { return dow_; }
    std::string get_validity_start_period() const { return validity_start_period_; }
    std::string get_validity_end_period() const { return validity_end_period_; }
    std::string resource_type() const { return resource_type_; }
    std::string resource() const { return resource_; }
    std::string backup_type() const { return backup_type_; }
    std::string crypto_algorithm() const { return crypto_algorithm_; }
    std::string status_of_rule() const { return status_of_rule_; }

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        // Values go by position, without names, so both ends must chain the same members in the
        // same order: with min_ and hour_ swapped on one side the rule would still load, the two
        // values exchanged.
        ar& id_& name_& storage_capacity_& min_& hour_& dom_& mon_& dow_& validity_start_period_&
            validity_end_period_& resource_type_& resource_& backup_type_& crypto_algorithm_& status_of_rule_;
        // Outside the chain: on loading, Boost passes the version stored in the archive.
        class_version_ = version;
    }
};
