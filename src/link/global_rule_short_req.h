/*
 * Gathers the texts of a rule request and passes them through a Boost archive. set() fills the
 * request and has to run before it is saved; serialize() then chains the members by position. No
 * text is checked here, so an empty one travels as given.
 */
#pragma once

#include <boost/serialization/string.hpp>
#include <string>

// A request for a new rule in the global schedule, sent as a single record.
class global_rule_short_req
{
public:
    // Not touched by set(), so it stays empty unless assigned directly, yet it still takes the
    // first place in the chain.
    std::string reserved_;
    std::string name;
    std::string resource_type;
    std::string resource;
    std::string backup_type;
    std::string crypto_algorithm;
    std::string period;
    std::string backup_time;
    std::string validity_start;
    std::string validity_end;
    std::string comment;
    unsigned int class_version_ = 0;

    // All arguments have one type, so the compiler accepts two of them in the wrong order.
    void set(std::string name_, std::string resource_type_, std::string resource_, std::string backup_type_,
             std::string crypto_algorithm_, std::string period_, std::string backup_time_,
             std::string validity_start_, std::string validity_end_, std::string comment_)
    {
        name = std::move(name_);
        resource_type = std::move(resource_type_);
        resource = std::move(resource_);
        backup_type = std::move(backup_type_);
        crypto_algorithm = std::move(crypto_algorithm_);
        period = std::move(period_);
        backup_time = std::move(backup_time_);
        validity_start = std::move(validity_start_);
        validity_end = std::move(validity_end_);
        comment = std::move(comment_);
    }

    template <class Archive> void serialize(Archive& ar, const unsigned int version)
    {
        ar& reserved_& name& resource_type& resource& backup_type& crypto_algorithm& period& backup_time&
            validity_start& validity_end& comment;
        class_version_ = version;
    }
};
