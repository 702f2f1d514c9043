/*
 * Reads a settings file into a list of lines and writes it back in the same order, with a map from
 * each name to its line for lookup. Loading and copying both add lines through addVariable() and
 * addComment(), so the list and the map stay in step. Lookups, changes and removals of a variable
 * go through the map, while comments are found by walking the list.
 */
#include "ConfigFile.h"

#include "Comment.h"
#include "Variable.h"
#include "VariableAbsentException.h"
#include "WrongConfigException.h"
#include "single_quoted.h"

#include <fstream>

namespace {

// White space in the classic sense, whatever the process locale.
const char blanks[] = " \t\r\n\v\f";

std::string trimmed(const std::string& line)
{
    const auto first = line.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const auto last = line.find_last_not_of(blanks);
    // For " a b\r", first is 1 and last is 3, so 3 characters stay: "a b".
    return line.substr(first, last - first + 1);
}

} // namespace

hv_config::ConfigFile::ConfigFile(const std::string& path) : path_(path)
{
    std::string error;
    if (!loadConfig(error))
        throw WrongConfigException(error);
}

hv_config::ConfigFile::ConfigFile(const ConfigFile& other) : path_(other.path_)
{
    // A memberwise copy would share the line objects and keep iterators into the other file's
    // list, so the lines are built anew.
    copyLines(other);
}

hv_config::ConfigFile& hv_config::ConfigFile::operator=(const ConfigFile& other)
{
    // Without this test, clear() would empty the very lines about to be copied.
    if (this == &other)
        return *this;
    clear();
    path_ = other.path_;
    copyLines(other);
    return *this;
}

hv_config::ConfigFile::~ConfigFile() = default;

void hv_config::ConfigFile::copyLines(const ConfigFile& other)
{
    for (const auto& line : other.lines_) {
        if (const auto* comment = dynamic_cast<const Comment*>(line.get()))
            addComment(comment->getPure());
        else if (const auto* variable = dynamic_cast<const Variable*>(line.get()))
            addVariable(variable->getName(), variable->getValue());
        else
            throw WrongConfigException("Unsupported format data " +
                                       halvane_common::single_quoted(line->get()));
    }
}

bool hv_config::ConfigFile::loadConfig(std::string& error)
{
    std::ifstream in(path_);
    if (!in.is_open()) {
        error = "Can't open file " + halvane_common::single_quoted(path_);
        return false;
    }
    std::string raw;
    while (in.good() && !in.eof()) {
        if (!std::getline(in, raw))
            break;
        // Trimming also drops the "\r" of files with Windows line ends.
        const std::string line = trimmed(raw);
        if (line.empty())
            continue;
        if (line[0] == '#') {
            addComment(line.substr(1));
            continue;
        }
        const auto nameEnd = line.find_first_of(" \t");
        if (nameEnd == std::string::npos) {
            addVariable(line, std::string());
            continue;
        }
        // In "port   80 90" the name ends at 4 and the value starts at 7; it runs to the end of
        // the line, inner blanks included: "80 90".
        const auto valueStart = line.find_first_not_of(" \t", nameEnd);
        addVariable(line.substr(0, nameEnd),
                    valueStart == std::string::npos ? std::string() : line.substr(valueStart));
    }
    return true;
}

bool hv_config::ConfigFile::save(const std::string& path) const
{
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    if (!out.is_open())
        return false;
    for (const auto& line : lines_)
        out << *line;
    // Closing flushes the buffer, so a write that fails only then still makes the result false.
    out.close();
    return !out.fail();
}

std::string hv_config::ConfigFile::operator[](const std::string& name) const
{
    const auto found = index_.find(name);
    if (found == index_.end())
        throw VariableAbsentException(name);
    // The index refers to variables only, which makes the unchecked cast valid.
    return static_cast<const Variable&>(**found->second).getValue();
}

void hv_config::ConfigFile::addVariable(const std::string& name, const std::string& value)
{
    // A name repeated in a file keeps its first place and takes its last value.
    const auto found = index_.find(name);
    if (found != index_.end()) {
        static_cast<Variable&>(**found->second).setValue(value);
        return;
    }
    // The index holds the one copy of the name; the variable points at it.
    const auto entry = index_.emplace(name, lines_.end()).first;
    // The entry is made first, with end() as a placeholder, because the variable needs the address
    // of its key. Map keys and list iterators stay valid while other entries come and go.
    entry->second = lines_.insert(lines_.end(), std::make_shared<Variable>(&entry->first, value));
}

void hv_config::ConfigFile::removeVariable(const std::string& name)
{
    const auto found = index_.find(name);
    if (found == index_.end())
        throw VariableAbsentException(name);
    // The line goes before the index entry, since its variable points at the name held there.
    lines_.erase(found->second);
    index_.erase(found);
}

void hv_config::ConfigFile::addComment(const std::string& text)
{
    lines_.push_back(std::make_shared<Comment>(text));
}

void hv_config::ConfigFile::removeComment(const std::string& line)
{
    for (auto it = lines_.begin(); it != lines_.end(); ++it) {
        if ((*it)->getType() == Comment_type && (*it)->get() == line) {
            // Erasing invalidates `it`, so the search ends here; without a match nothing changes.
            lines_.erase(it);
            return;
        }
    }
}

bool hv_config::ConfigFile::commentExists(const std::string& line) const
{
    for (const auto& entity : lines_)
        if (entity->getType() == Comment_type && entity->get() == line)
            return true;
    return false;
}

void hv_config::ConfigFile::clear()
{
    lines_.clear();
    index_.clear();
}
