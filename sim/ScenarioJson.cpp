/*
 * Turns JSON text into a Scenario, all or nothing: parse fills a local Scenario and hands it over
 * only if no problem was found. A Fields object wraps one JSON object, rejects keys it wasn't told
 * of and checks the type of each value read. All Fields of one parse write to the same error
 * string, where the first problem stays. After a problem the readers still return usable defaults
 * and the list loops stop, so control runs on to a single check at the end. load adds the file
 * reading and puts the path before the error.
 */
#include "ScenarioJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <initializer_list>

namespace hvsim {

namespace {

// The keys of one JSON object, read with their types checked; the first
// problem is kept in `error`.
class Fields
{
public:
    // The key list must name every key read from the object later, or a document using that key is
    // refused as having an unknown one. A value that isn't an object leaves object_ empty, so
    // later reads simply give their defaults.
    Fields(const QJsonValue& value, std::string where, std::initializer_list<const char*> keys,
           std::string& error)
        : object_(value.toObject()), where_(std::move(where)), error_(error)
    {
        if (!value.isObject()) {
            fail("is not an object");
            return;
        }
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            // "comment" is accepted in every object checked here, since JSON has no comments of
            // its own.
            bool known = it.key() == "comment";
            for (const char* key : keys)
                known = known || it.key() == QLatin1String(key);
            if (!known)
                fail("has an unknown key \"" + it.key().toStdString() + "\"");
        }
    }

    // True for a key whose value is null as well, while the typed readers below treat null like a
    // missing key. Callers for whom that matters test for null themselves.
    bool has(const char* key) const { return object_.contains(key); }
    QJsonValue value(const char* key) const { return object_.value(key); }
    std::string where(const char* key) const { return where_ + "." + key; }

    // The default replaces a missing or null value only; an empty string in the document is
    // returned as it is.
    std::string text(const char* key, const std::string& otherwise = {})
    {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return otherwise;
        if (!v.isString()) {
            fail(std::string(key) + " is not a string");
            return otherwise;
        }
        return v.toString().toStdString();
    }

    // A string, or a number written as its decimal text.
    std::string idText(const char* key, const std::string& otherwise = {})
    {
        // The number 12 and the string "12" give the same id. Numbers pass through number(), so
        // 1.5 or -3 is an error, while a string is taken without a check of its form.
        const QJsonValue v = object_.value(key);
        if (v.isDouble())
            return std::to_string(number(key, 0));
        return text(key, otherwise);
    }

    unsigned long number(const char* key, unsigned long otherwise)
    {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return otherwise;
        const double d = v.toDouble(-1);
        // JSON numbers arrive as doubles, which hold whole numbers exactly up to this limit.
        // Checking sign, fraction and size before the cast matters because casting a double
        // outside the target's range is undefined. 1e3 is accepted as 1000, a quoted "5" is not.
        if (!v.isDouble() || d < 0 || d != std::floor(d) || d > 9007199254740992.0) {
            fail(std::string(key) + " is not a whole number of at least 0");
            return otherwise;
        }
        return static_cast<unsigned long>(d);
    }

    int integer(const char* key, int otherwise)
    {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return otherwise;
        // The default 0.5 isn't whole, so a value of another type fails the test below too.
        // Negative numbers are allowed here, unlike in number(); the size limit keeps the cast
        // within int and refuses -2147483648.
        const double d = v.toDouble(0.5);
        if (!v.isDouble() || d != std::floor(d) || std::fabs(d) > 2147483647.0) {
            fail(std::string(key) + " is not a whole number");
            return otherwise;
        }
        return static_cast<int>(d);
    }

    bool flag(const char* key, bool otherwise)
    {
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return otherwise;
        // Only true and false count: 0, 1 and "true" are errors.
        if (!v.isBool()) {
            fail(std::string(key) + " is not true or false");
            return otherwise;
        }
        return v.toBool();
    }

    std::vector<std::string> texts(const char* key)
    {
        std::vector<std::string> list;
        const QJsonValue v = object_.value(key);
        if (v.isUndefined() || v.isNull())
            return list;
        if (!v.isArray()) {
            fail(std::string(key) + " is not a list of strings");
            return list;
        }
        for (const QJsonValue& item : v.toArray()) {
            if (!item.isString()) {
                fail(std::string(key) + " is not a list of strings");
                // One wrong item drops the items already read, so the caller gets an empty list,
                // not a partial one.
                return {};
            }
            list.push_back(item.toString().toStdString());
        }
        return list;
    }

    // Later problems are ignored, as they may only follow from the first. The place comes before
    // the problem: "scenario.archives[2] id is not a whole number of at least 0".
    void fail(const std::string& problem)
    {
        if (error_.empty())
            error_ = where_ + " " + problem;
    }

private:
    QJsonObject object_;
    std::string where_;
    // Refers to the caller's string, which must outlive this object. Sharing it is what lets a
    // problem in a nested object fail the whole document.
    std::string& error_;
};

// Calls `read` with each element of the list at `key`, named for errors.
template <class Read> void eachOf(Fields& fields, const char* key, std::string& error, Read read)
{
    const QJsonValue v = fields.value(key);
    if (v.isUndefined() || v.isNull())
        return;
    if (!v.isArray()) {
        fields.fail(std::string(key) + " is not a list");
        return;
    }
    const QJsonArray array = v.toArray();
    // The test on the error ends the loop after a bad element, and skips the list altogether if an
    // earlier part of the document already failed.
    for (int i = 0; i < array.size() && error.empty(); ++i)
        read(array.at(i), fields.where(key) + "[" + std::to_string(i) + "]");
}

// Reads only what hv_module itself holds. Heading labels and resources belong to maps of the
// Scenario and are read by the caller from the same Fields. A module that says nothing about
// backup types allows full backups only.
hv_module moduleFrom(Fields& f)
{
    hv_module m;
    m.name = f.text("name");
    m.system_name = f.text("systemName");
    m.filesystem = f.flag("fileSystem", false);
    m.default_resource = f.text("defaultResource");
    m.full_allowed = f.flag("full", true);
    m.incremental_allowed = f.flag("incremental", false);
    m.differential_allowed = f.flag("differential", false);
    m.archiving_supported = f.flag("archiving", false);
    return m;
}

hv_archive_short archiveFrom(Fields& f, const std::string& host)
{
    hv_archive_short a;
    a.id_ = f.number("id", 0);
    a.task_id_ = f.number("taskId", 0);
    a.client_hostname_ = f.text("client", host);
    a.reference_id_ = f.number("reference", 0);
    a.resource_type_ = f.text("resourceType");
    a.resource_ = f.text("resource");
    a.backup_type_ = f.text("backupType", "full");
    // The default name is built from the host name and the id, so both must be read first: client
    // "ws1" with id 12 gives "ws1-12".
    a.name_ = f.text("name", a.client_hostname_ + "-" + std::to_string(a.id_));
    a.pool_ = f.text("pool");
    a.archive_size_ = f.number("archiveSize", 0);
    a.snapshot_size_ = f.number("snapshotSize", 0);
    a.created_ = f.text("created");
    a.creation_duration_ = f.text("creationDuration");
    a.transmission_duration_ = f.text("transmissionDuration");
    a.crypt_duration_ = f.text("cryptDuration");
    a.crypt_algorithm_ = f.text("cryptAlgorithm");
    a.digitally_signed_ = f.flag("signed", false);
    a.verification_status_ = static_cast<unsigned int>(f.number("verification", 1));
    return a;
}

autonomous_archive_short autonomousArchiveFrom(Fields& f)
{
    autonomous_archive_short a;
    // Ids and references are text in the autonomous store, so either a number or a string will do
    // in the document.
    a.id_ = f.idText("id");
    a.created_ = f.text("created");
    a.backup_type_ = f.text("backupType", "full");
    a.resource_ = f.text("resource");
    a.reference_ = f.idText("reference");
    a.module_ = f.text("module");
    // The algorithm is a numeric code here, while repository archives and rules give it as text.
    a.crypto_algorithm_ = crypto_algorithm(f.integer("crypto", 0));
    a.archive_size_ = f.number("archiveSize", 0);
    a.snapshot_size_ = f.number("snapshotSize", 0);
    return a;
}

global_rule_short ruleFrom(Fields& f)
{
    global_rule_short r;
    r.id_ = static_cast<unsigned int>(f.number("id", 0));
    r.name_ = f.text("name");
    r.storage_capacity_ = static_cast<unsigned int>(f.number("storageCapacity", 0));
    // A schedule field left out means "any". A rule with only "min": 0 and "hour": 2 gets 999 for
    // day of month, month and day of week.
    r.min_ = static_cast<unsigned int>(f.number("min", 999));
    r.hour_ = static_cast<unsigned int>(f.number("hour", 999));
    r.dom_ = static_cast<unsigned int>(f.number("dom", 999));
    r.mon_ = static_cast<unsigned int>(f.number("mon", 999));
    r.dow_ = static_cast<unsigned int>(f.number("dow", 999));
    r.validity_start_period_ = f.text("validityStart");
    r.validity_end_period_ = f.text("validityEnd");
    r.resource_type_ = f.text("resourceType");
    r.resource_ = f.text("resource");
    r.backup_type_ = f.text("backupType", "full");
    r.crypto_algorithm_ = f.text("crypto");
    r.status_of_rule_ = f.text("status");
    return r;
}

global_task_short taskFrom(Fields& f)
{
    global_task_short t;
    t.id_ = f.number("id", 0);
    t.task_type_ = f.text("type");
    t.resource_type_ = f.text("resourceType");
    // No default of "full" here, unlike archives and rules: a task without a backup type keeps an
    // empty one.
    t.backup_type_ = f.text("backupType");
    t.resource_ = f.text("resource");
    t.rule_id_ = f.number("ruleId", 0);
    t.strategy_id_ = f.number("strategyId", 0);
    t.pool_ = f.text("pool");
    t.status_ = f.text("status");
    t.created_ = f.text("created");
    t.repository_id_ = f.number("repositoryId", 0);
    return t;
}

autonomous_task_short autonomousTaskFrom(Fields& f)
{
    autonomous_task_short t;
    t.task_id_ = f.number("id", 0);
    t.module_ = f.text("module");
    t.resource_ = f.text("resource");
    // Type, status and backup type are plain codes taken without a range check, so a scenario can
    // also hold values a list made by ScenarioGenerator would not contain.
    t.task_type_ = f.integer("type", 1);
    t.status_ = f.integer("status", 1);
    t.backup_type_ = f.integer("backupType", 0);
    t.archive_id_ = f.idText("archiveId");
    t.created_ = f.text("created");
    t.status_changed_ = f.text("statusChanged");
    t.finished_ = f.text("finished");
    t.progress_ = f.text("progress");
    t.priority_ = static_cast<unsigned int>(f.number("priority", 0));
    return t;
}

} // namespace

bool ScenarioJson::load(const std::string& path, Scenario& scenario, std::string& error)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + ": " + file.errorString().toStdString();
        return false;
    }
    // parse clears the error and sets it again on failure, so the path is added to its message
    // only.
    if (!parse(file.readAll().toStdString(), scenario, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ScenarioJson::parse(const std::string& json, Scenario& result, std::string& error)
{
    // Needed before any Fields is made: a text left from an earlier call would keep new problems
    // from being recorded, stop the list loops and fail a good document.
    error.clear();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &parseError);
    // A null document means the text could not be parsed. This returns at once because there is
    // nothing to read fields from.
    if (document.isNull()) {
        error = "not JSON at offset " + std::to_string(parseError.offset) + ": " +
                parseError.errorString().toStdString();
        return false;
    }

    // Starts from the defaults of the class, so a key left out gets its default and not the value
    // `result` held before the call.
    Scenario s;
    const std::string host = Scenario::localHostName();
    Fields top(document.object(), "scenario",
               {"mode", "requiredVersion", "serverConnected", "passwordHash", "modules", "cryptoAlgorithms",
                "archives", "autonomousArchives", "rules", "tasks", "autonomousTasks", "storage",
                "fileListings", "catalogs", "synthesizeListings", "taskStepMs", "deletionDelayMs",
                "fileListingDelayMs", "queueChangedAt"},
               error);
    // For a document that is an array, object() gives an empty object, which the Fields
    // constructor accepts. Without this test "[]" would load as a scenario of defaults.
    if (!document.isObject())
        top.fail("is not an object");

    const std::string mode = top.text("mode", "client-server");
    if (mode == "autonomous")
        s.mode = Scenario::Mode::Autonomous;
    else if (mode != "client-server")
        top.fail("mode must be \"client-server\" or \"autonomous\"");
    s.requiredVersion = top.text("requiredVersion", s.requiredVersion);
    s.serverConnected = top.flag("serverConnected", true);
    // A missing or null key leaves the optional empty, meaning no password is set. An empty string
    // is different: it sets a hash that is empty.
    if (top.has("passwordHash") && !top.value("passwordHash").isNull())
        s.passwordHash = top.text("passwordHash");
    s.cryptoAlgorithms = top.texts("cryptoAlgorithms");
    s.synthesizeListings = top.flag("synthesizeListings", false);
    // Read with integer() because a negative step has a meaning: it freezes started tasks in their
    // first status.
    s.taskStepMs = top.integer("taskStepMs", s.taskStepMs);
    s.deletionDelayMs = top.integer("deletionDelayMs", s.deletionDelayMs);
    s.fileListingDelayMs = top.integer("fileListingDelayMs", s.fileListingDelayMs);
    s.queueChangedAt = static_cast<long long>(top.number("queueChangedAt", 0));

    eachOf(top, "modules", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"name", "systemName", "fileSystem", "defaultResource", "full", "incremental",
                  "differential", "archiving", "headerLabels", "resources"},
                 error);
        const hv_module module = moduleFrom(f);
        // A key that is present stores an entry even if its list is empty. Entries go by system
        // name, so of two modules sharing one, the later replaces the earlier one's labels and
        // resources.
        if (f.has("headerLabels"))
            s.moduleHeaderLabels[module.system_name] = f.texts("headerLabels");
        if (f.has("resources"))
            s.moduleResources[module.system_name] = f.texts("resources");
        s.modules.push_back(module);
    });
    eachOf(top, "archives", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"id", "taskId", "client", "name", "reference", "resourceType", "resource", "backupType",
                  "pool", "archiveSize", "snapshotSize", "created", "creationDuration",
                  "transmissionDuration", "cryptDuration", "cryptAlgorithm", "signed", "verification"},
                 error);
        s.archives.push_back(archiveFrom(f, host));
    });
    eachOf(top, "autonomousArchives", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"id", "created", "backupType", "resource", "reference", "module", "crypto", "archiveSize",
                  "snapshotSize"},
                 error);
        s.autonomousArchives.push_back(autonomousArchiveFrom(f));
    });
    eachOf(top, "rules", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"id", "name", "storageCapacity", "min", "hour", "dom", "mon", "dow", "validityStart",
                  "validityEnd", "resourceType", "resource", "backupType", "crypto", "status"},
                 error);
        s.rules.push_back(ruleFrom(f));
    });
    eachOf(top, "tasks", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"id", "type", "resourceType", "backupType", "resource", "ruleId", "strategyId", "pool",
                  "status", "created", "repositoryId"},
                 error);
        s.tasks.push_back(taskFrom(f));
    });
    eachOf(top, "autonomousTasks", error, [&](const QJsonValue& v, const std::string& where) {
        Fields f(v, where,
                 {"id", "module", "resource", "type", "status", "backupType", "archiveId", "created",
                  "statusChanged", "finished", "progress", "priority"},
                 error);
        s.autonomousTasks.push_back(autonomousTaskFrom(f));
    });
    // has() is true for null, so "storage": null is an error, whereas a null list is skipped by
    // eachOf.
    if (top.has("storage")) {
        Fields f(top.value("storage"), top.where("storage"), {"capacity", "free"}, error);
        s.storageCapacity = f.number("capacity", 0);
        // Capacity must be read first, as it is the default for free: {"capacity": 1000} gives an
        // empty store with 1000 bytes free.
        s.storageFree = f.number("free", s.storageCapacity);
    }
    if (top.has("fileListings")) {
        const QJsonValue listings = top.value("fileListings");
        if (!listings.isObject())
            top.fail("fileListings is not an object of listings by archive id");
        const QJsonObject object = listings.toObject();
        for (auto it = object.begin(); it != object.end() && error.empty(); ++it) {
            // The keys here are archive ids, which no fixed key list could name. Wrapping each
            // value in an object with the single key "lines" lets texts() check it: {"12": ["a"]}
            // is read as {"lines": ["a"]}, and a problem is reported at scenario.fileListings.12.
            QJsonObject holder;
            holder.insert("lines", it.value());
            Fields f(holder, top.where("fileListings") + "." + it.key().toStdString(), {"lines"}, error);
            s.fileListings[it.key().toStdString()] = f.texts("lines");
        }
    }
    if (top.has("catalogs")) {
        const QJsonValue catalogs = top.value("catalogs");
        if (!catalogs.isObject())
            top.fail("catalogs is not an object of listings by path");
        const QJsonObject object = catalogs.toObject();
        for (auto it = object.begin(); it != object.end() && error.empty(); ++it) {
            // Same wrapping as for file listings, with paths as keys. A null value still makes an
            // entry with an empty listing, which stands for a path the client could not list.
            QJsonObject holder;
            holder.insert("entries", it.value());
            Fields f(holder, top.where("catalogs") + "." + it.key().toStdString(), {"entries"}, error);
            s.catalogs[it.key().toStdString()] = f.texts("entries");
        }
    }

    // The one place where problems found since the text was parsed turn into failure. It must stay
    // after the last read and before the move, so that `result` is untouched when false is
    // returned.
    if (!error.empty())
        return false;
    result = std::move(s);
    return true;
}

// The name goes in without its extension: "x" gives "x.json" in the directory set by the macro.
// Whether the file exists shows only when load opens it.
std::string ScenarioJson::samplePath(const std::string& name)
{
    return std::string(HVSIM_SCENARIO_DIR) + "/" + name + ".json";
}

} // namespace hvsim
