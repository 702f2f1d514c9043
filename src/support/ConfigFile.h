#pragma once

#include "ConfigEntity.h"

#include <list>
#include <map>
#include <memory>
#include <string>

namespace hv_config {

// A small settings file: one "name value" per line and "#" comment lines,
// kept in file order so that a load and a save keep comments and order.
// Blank lines and indentation are not kept.
class ConfigFile
{
public:
    using Lines = std::list<std::shared_ptr<ConfigEntity>>;

    ConfigFile() = default;
    // Loads `path`; throws WrongConfigException when it cannot be opened.
    explicit ConfigFile(const std::string& path);
    ConfigFile(const ConfigFile& other);
    ConfigFile& operator=(const ConfigFile& other);
    virtual ~ConfigFile();

    // Appends the lines of the file at the path given at construction.
    bool loadConfig(std::string& error);
    // Writes every line, truncating `path`; false when it cannot be opened.
    bool save(const std::string& path) const;

    // The value of `name`; throws VariableAbsentException.
    std::string operator[](const std::string& name) const;
    // A new name goes to the end; an existing one gets the value in place.
    void addVariable(const std::string& name, const std::string& value);
    // Throws VariableAbsentException when `name` is not there.
    void removeVariable(const std::string& name);
    // `text` without the "#".
    void addComment(const std::string& text);
    // Removes the first comment whose line ("#" and text) equals `line`.
    void removeComment(const std::string& line);
    bool commentExists(const std::string& line) const;
    void clear();

    Lines::const_iterator begin() const { return lines_.begin(); }
    Lines::const_iterator end() const { return lines_.end(); }

private:
    void copyLines(const ConfigFile& other);

    std::string path_;
    Lines lines_;
    std::map<std::string, Lines::iterator> index_;
};

} // namespace hv_config
