// Writes the seed corpora of the fuzz targets that read lists, listing
// lines and the listing's transfer, from what the stand-in service sends: the
// shipped scenarios and the generators of long lists, a few records of each,
// written by Boost as the service writes them. Usage: hvc-fuzz-seeds
// CORPUS_DIR (tests/fuzz/corpus).

#include "ArchiveCodec.h"
#include "ArchiveText.h"
#include "Scenario.h"
#include "ScenarioGenerator.h"
#include "ScenarioJson.h"
#include "SystemLayout.h"
#include "hv_module_setting.h"
#include "serialized_path.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A few records are enough: the fuzzer varies them, and small seeds run fast.
constexpr std::size_t seedRecords = 3;

template <class T> std::vector<T> firstOf(const std::vector<T>& list)
{
    return std::vector<T>(list.begin(),
                          list.begin() + static_cast<std::ptrdiff_t>(std::min(list.size(), seedRecords)));
}

bool writeSeed(const fs::path& directory, const std::string& name, const std::string& bytes)
{
    fs::create_directories(directory);
    std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (out.fail()) {
        std::cerr << "hvc-fuzz-seeds: cannot write " << (directory / name).string() << "\n";
        return false;
    }
    return true;
}

// An empty list and the named ones, each also as a service sends it that
// takes the archive's text while the archive is still open ("-open":
// without the line end that closes it).
template <class T>
bool writeLists(const fs::path& corpus, const std::string& target,
                const std::vector<std::pair<std::string, std::vector<T>>>& lists)
{
    const fs::path directory = corpus / target;
    bool ok = writeSeed(directory, "empty", ArchiveCodec::encode(std::vector<T>())) &&
              writeSeed(directory, "empty-open", hvsim::openArchiveText(std::vector<T>()));
    for (const auto& [name, list] : lists)
        ok = ok && writeSeed(directory, name, ArchiveCodec::encode(list)) &&
             writeSeed(directory, name + "-open", hvsim::openArchiveText(list));
    return ok;
}

// The first records of a scenario's list and a few generated ones.
template <class T>
bool writeLists(const fs::path& corpus, const std::string& target, const std::vector<T>& fromScenario,
                const std::vector<T>& generated)
{
    return writeLists<T>(corpus, target,
                         {{"scenario", firstOf(fromScenario)}, {"generated", firstOf(generated)}});
}

// The messages of a listing's transfer in the input format of
// fuzz_listing_receiver: the messages apart by "\xff\xff", a full message
// that ends in a run of one byte C written as the bytes before the run,
// "\xfe" and C.
std::string transferInput(const std::vector<std::string>& messages)
{
    const std::string separator("\xff\xff", 2);
    std::string input;
    for (const std::string& message : messages) {
        if (!input.empty())
            input += separator;
        std::size_t run = 0;
        while (run < message.size() && message[message.size() - 1 - run] == message.back())
            ++run;
        if (message.size() == SystemLayout::messageSize && run > 2) {
            input.append(message, 0, message.size() - run);
            input += '\xfe';
            input += message.back();
        } else {
            input += message;
        }
    }
    return input;
}

// How a service may write a listing's transfer besides the usual way.
struct Written
{
    // The archive's text taken while the archive is still open.
    bool leftOpen = false;
    // White space around the digits of the length.
    bool paddedLength = false;
};

// The messages the service sends for a listing: the length, then the
// archive in full messages and a shorter last one, which may come as the
// whole zero-filled buffer.
std::vector<std::string> transfer(const std::vector<std::string>& lines, bool zeroFilledLast,
                                  Written written = {})
{
    const std::string payload = written.leftOpen ? hvsim::openArchiveText(lines) : ArchiveCodec::encode(lines);
    const std::string length = std::to_string(payload.size());
    std::vector<std::string> messages{written.paddedLength ? " " + length + "\n" : length};
    for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
        messages.push_back(payload.substr(offset, SystemLayout::messageSize));
    if (zeroFilledLast)
        messages.back().resize(SystemLayout::messageSize, '\0');
    return messages;
}

// A listing whose archive is `chunks` full messages and a few bytes more:
// its last line is long.
std::vector<std::string> longListing(const std::string& firstLine, std::size_t chunks)
{
    const std::size_t wanted = chunks * SystemLayout::messageSize + 16;
    std::vector<std::string> lines{firstLine, std::string(wanted, 'x')};
    // The digits of the line's length change little; two rounds settle it.
    for (int round = 0; round < 2; ++round) {
        const std::size_t size = ArchiveCodec::encode(lines).size();
        lines.back().resize(lines.back().size() + wanted - size, 'x');
    }
    return lines;
}

bool load(const std::string& name, hvsim::Scenario& scenario)
{
    std::string error;
    if (hvsim::ScenarioJson::load(hvsim::ScenarioJson::samplePath(name), scenario, error))
        return true;
    std::cerr << "hvc-fuzz-seeds: " << error << "\n";
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: hvc-fuzz-seeds CORPUS_DIR\n";
        return 2;
    }
    const fs::path corpus = argv[1];
    hvsim::Scenario server;
    hvsim::Scenario autonomous;
    if (!load("client-server", server) || !load("autonomous", autonomous))
        return 1;
    using Generator = hvsim::ScenarioGenerator;
    const auto& modules = server.modules;

    // Texts a reader splitting on white space would get wrong.
    std::vector<serialized_path> paths;
    for (const hv_module& module : server.modules)
        paths.emplace_back(module.default_resource);
    const std::vector<serialized_path> awkwardPaths{serialized_path("/home/user/My Documents"),
                                                    serialized_path("/srv/two  blanks\nand a line end ")};
    // The manager only ever sends an empty list of module settings; the
    // service's reader still has to read filled ones.
    const std::vector<hv_module_setting> settings{hv_module_setting("target", "/restore/here", ""),
                                                  hv_module_setting("overwrite", "yes", "bool")};
    // Modules with and without resources of their own to choose from.
    const std::vector<hv_module> laterModules(
        server.modules.begin() + static_cast<std::ptrdiff_t>(std::min(server.modules.size(), seedRecords)),
        server.modules.end());

    std::vector<std::string> listing;
    if (!server.fileListings.empty())
        listing = server.fileListings.begin()->second;
    const std::vector<std::string> generatedListing = Generator::listing("/home", 40, 7);

    bool ok =
        writeLists(corpus, "decode_hv_archive_short", server.archives, Generator::archives(9, modules)) &&
        writeLists(corpus, "decode_autonomous_archive_short", autonomous.autonomousArchives,
                   Generator::autonomousArchives(9, modules)) &&
        writeLists(corpus, "decode_global_rule_short", server.rules, Generator::rules(9, modules)) &&
        writeLists(corpus, "decode_global_task_short", server.tasks, Generator::tasks(9, modules)) &&
        writeLists(corpus, "decode_autonomous_task_short", autonomous.autonomousTasks,
                   Generator::autonomousTasks(9, modules)) &&
        writeLists<hv_module>(
            corpus, "decode_hv_module",
            {{"scenario", firstOf(server.modules)}, {"scenario-later", firstOf(laterModules)}}) &&
        writeLists<hv_module_setting>(corpus, "decode_hv_module_setting", {{"filled", settings}}) &&
        writeLists(corpus, "decode_serialized_path", paths, awkwardPaths) &&
        writeLists(corpus, "decode_string", listing, generatedListing);

    // Single lines of a listing: the archiver's message and directories
    // first, then names with blanks (more than five spaces in the line), then
    // the generator's kinds of entry.
    std::vector<std::string> lines = firstOf(listing);
    for (const std::string& line : listing)
        if (std::count(line.begin(), line.end(), ' ') > 5 && line.rfind("/bin/tar: ", 0) != 0 &&
            lines.size() < 5)
            lines.push_back(line);
    for (std::size_t i = 0; i < generatedListing.size() && lines.size() < 8; i += 7)
        lines.push_back(generatedListing[i]);
    for (std::size_t i = 0; i < lines.size() && ok; ++i)
        ok = writeSeed(corpus / "listing_line", "line" + std::to_string(i), lines[i]);

    // Whole transfers of a listing: in one message, as it is or as the whole
    // receive buffer, and in two or three chunks; and some of them with the
    // archive left open, the length between blanks, or both.
    const fs::path transfers = corpus / "listing_receiver";
    const std::string firstLine = listing.empty() ? generatedListing.front() : listing.front();
    ok = ok && writeSeed(transfers, "empty", transferInput(transfer({}, false))) &&
         writeSeed(transfers, "scenario", transferInput(transfer(firstOf(listing), false))) &&
         writeSeed(transfers, "generated-buffer", transferInput(transfer(firstOf(generatedListing), true))) &&
         writeSeed(transfers, "chunked", transferInput(transfer(longListing(firstLine, 1), false))) &&
         writeSeed(transfers, "chunked-buffer", transferInput(transfer(longListing(firstLine, 2), true))) &&
         writeSeed(transfers, "empty-open", transferInput(transfer({}, false, {true, false}))) &&
         writeSeed(transfers, "scenario-open-padded",
                   transferInput(transfer(firstOf(listing), false, {true, true}))) &&
         writeSeed(transfers, "generated-padded-buffer",
                   transferInput(transfer(firstOf(generatedListing), true, {false, true}))) &&
         writeSeed(transfers, "chunked-open-padded",
                   transferInput(transfer(longListing(firstLine, 1), false, {true, true})));
    return ok ? 0 : 1;
}
