// A settings file of "name value" lines and "#" comments, read by
// hv_config::ConfigFile from a file that holds the input. Whatever the bytes,
// every non-blank line becomes a comment or a variable, each name is there
// once and is found, and the lines saved and read again are the same lines;
// a copy holds the same lines and outlives the file it was copied from.

#include "Comment.h"
#include "ConfigFile.h"
#include "FuzzCheck.h"
#include "FuzzScratch.h"
#include "Variable.h"
#include "VariableAbsentException.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char blanks[] = " \t\r\n\v\f";

std::vector<std::string> linesOf(const hv_config::ConfigFile& config)
{
    std::vector<std::string> lines;
    for (const auto& entity : config)
        lines.push_back(entity->get());
    return lines;
}

void checkLines(const hv_config::ConfigFile& config)
{
    std::set<std::string> names;
    for (const auto& entity : config) {
        const std::string line = entity->get();
        fuzzCheck(line.find('\n') == std::string::npos, "a line holds no line end");
        if (entity->getType() == hv_config::Comment_type) {
            const auto* comment = dynamic_cast<const hv_config::Comment*>(entity.get());
            fuzzCheck(comment != nullptr, "a line of the comment type is a comment");
            fuzzCheck(line == "#" + comment->getPure(), "a comment is written as # and its text");
            continue;
        }
        const auto* variable = dynamic_cast<const hv_config::Variable*>(entity.get());
        fuzzCheck(variable != nullptr, "a line of another type is a variable");
        const std::string name = variable->getName();
        const std::string value = variable->getValue();
        fuzzCheck(!name.empty() && name[0] != '#', "a variable has a name, not a comment's mark");
        fuzzCheck(name.find_first_of(" \t") == std::string::npos, "a name holds no space or tab");
        fuzzCheck(value.empty() ||
                      (value.find_first_of(" \t") != 0 && value.find_last_of(blanks) != value.size() - 1),
                  "a value has no blanks around it");
        fuzzCheck(line == name + " " + value, "a variable is written as its name, a space and its value");
        fuzzCheck(names.insert(name).second, "a name is there once");
        fuzzCheck(config[name] == value, "a name is found with its value");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = FuzzScratch::directory() + "/settings.config";
    static const std::string savedPath = FuzzScratch::directory() + "/saved.config";
    fuzzCheck(FuzzScratch::write(path, data, size), "the scratch file is written");

    auto config = std::make_unique<hv_config::ConfigFile>(path);
    checkLines(*config);
    const std::vector<std::string> lines = linesOf(*config);

    fuzzCheck(config->save(savedPath), "the lines are saved");
    std::string expected;
    for (const std::string& line : lines)
        expected += line + "\n";
    fuzzCheck(FuzzScratch::read(savedPath) == expected,
              "each line is saved as it is written, with a line end");
    fuzzCheck(linesOf(hv_config::ConfigFile(savedPath)) == lines, "the saved lines read back the same");

    hv_config::ConfigFile assigned;
    assigned.addComment("replaced");
    assigned = *config;
    auto copy = std::make_unique<hv_config::ConfigFile>(*config);
    config.reset();
    for (const hv_config::ConfigFile* other : {copy.get(), &assigned}) {
        fuzzCheck(linesOf(*other) == lines, "a copy holds the same lines");
        checkLines(*other);
    }

    // Without its variables only the comments stay, in their order.
    std::vector<std::string> comments;
    std::vector<std::string> names;
    for (const auto& entity : *copy) {
        if (entity->getType() == hv_config::Comment_type)
            comments.push_back(entity->get());
        else
            names.push_back(static_cast<const hv_config::Variable&>(*entity).getName());
    }
    for (const std::string& name : names)
        copy->removeVariable(name);
    fuzzCheck(linesOf(*copy) == comments, "removing every variable leaves the comments");
    for (const std::string& name : names) {
        bool absent = false;
        try {
            (void)(*copy)[name];
        } catch (const hv_config::VariableAbsentException& e) {
            // what() is a C string: a name ends there at a zero byte.
            absent = std::strcmp(e.what(), name.c_str()) == 0;
        }
        fuzzCheck(absent, "a removed name is absent, and the exception names it");
    }
    for (const std::string& comment : comments)
        fuzzCheck(copy->commentExists(comment), "a comment is found by its line");
    return 0;
}
