// hvc-service-sim: a stand-in for the Halvane client service, for running the
// client manager without a backup server.

#include "ScenarioGenerator.h"
#include "ScenarioJson.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>

namespace {

const char* const usage = R"(Usage: hvc-service-sim [options]

Creates the exchange lock "Halvane_HVC_mutex" and the queues
"Halvane_client_to_HVCUM_MQ" and "Halvane_HVCUM_to_client_MQ" (removing stale
ones of the same names first), answers the client manager's requests from a
scenario, and removes them again on exit (Ctrl-C or SIGTERM). Prints one line
per request received.

Options:
  --scenario FILE           read the scenario from a JSON file (examples in
                            sim/scenarios); without it the lists are empty
  --mode MODE               client-server or autonomous (overrides the file)
  --required-version V      the manager version to accept (default 2.1.0);
                            any other is answered with the version verdict
  --no-server               client-server mode without a backup server
  --password-hash HASH      the client password hash the server holds
  --no-password             the server holds no client password yet
  --archives N              N generated repository archives
  --autonomous-archives N   N generated autonomous archives
  --tasks N                 N generated tasks of the server's queue
  --autonomous-tasks N      N generated autonomous tasks
  --rules N                 N generated rules of the global schedule
  --listing-lines N         a file listing of N lines for one archive
  --listing-archive ID      the archive that gets it (default: the first)
  --synthesize-listings     made-up listings for archives without one
  --task-step-ms MS         time between the steps of a started task
                            (default 1000; negative: tasks never move)
  --listing-delay-ms MS     time the service takes to list an archive
  --suffix TEXT             append TEXT to the three object names
  --help                    show this text
)";

bool count(const char* text, std::size_t& value)
{
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (!*text || *end || text[0] == '-')
        return false;
    value = static_cast<std::size_t>(n);
    return true;
}

bool integer(const char* text, int& value)
{
    char* end = nullptr;
    const long n = std::strtol(text, &end, 10);
    if (!*text || *end)
        return false;
    value = static_cast<int>(n);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    using hvsim::Scenario;
    using hvsim::ScenarioGenerator;

    std::string scenarioFile;
    std::string mode;
    std::string requiredVersion;
    std::string passwordHash;
    std::string suffix;
    std::string listingArchive;
    bool noServer = false;
    bool noPassword = false;
    bool synthesize = false;
    const std::size_t unset = static_cast<std::size_t>(-1);
    std::size_t archives = unset, autonomousArchives = unset, tasks = unset, autonomousTasks = unset,
                rules = unset, listingLines = unset;
    int taskStepMs = 0, listingDelayMs = 0;
    bool stepSet = false, delaySet = false;

    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            std::cout << usage;
            return 0;
        }
        auto bad = [&]() {
            std::cerr << "hvc-service-sim: bad or missing value for " << option << "\n\n" << usage;
            return 2;
        };
        if (option == "--no-server") {
            noServer = true;
            continue;
        }
        if (option == "--no-password") {
            noPassword = true;
            continue;
        }
        if (option == "--synthesize-listings") {
            synthesize = true;
            continue;
        }
        if (i + 1 >= argc)
            return bad();
        const char* value = argv[++i];
        if (option == "--scenario")
            scenarioFile = value;
        else if (option == "--mode")
            mode = value;
        else if (option == "--required-version")
            requiredVersion = value;
        else if (option == "--password-hash")
            passwordHash = value;
        else if (option == "--suffix")
            suffix = value;
        else if (option == "--listing-archive")
            listingArchive = value;
        else if (option == "--archives") {
            if (!count(value, archives))
                return bad();
        } else if (option == "--autonomous-archives") {
            if (!count(value, autonomousArchives))
                return bad();
        } else if (option == "--tasks") {
            if (!count(value, tasks))
                return bad();
        } else if (option == "--autonomous-tasks") {
            if (!count(value, autonomousTasks))
                return bad();
        } else if (option == "--rules") {
            if (!count(value, rules))
                return bad();
        } else if (option == "--listing-lines") {
            if (!count(value, listingLines))
                return bad();
        } else if (option == "--task-step-ms") {
            if (!integer(value, taskStepMs))
                return bad();
            stepSet = true;
        } else if (option == "--listing-delay-ms") {
            if (!integer(value, listingDelayMs))
                return bad();
            delaySet = true;
        } else {
            std::cerr << "hvc-service-sim: unknown option " << option << "\n\n" << usage;
            return 2;
        }
    }

    Scenario scenario;
    if (!scenarioFile.empty()) {
        std::string error;
        if (!hvsim::ScenarioJson::load(scenarioFile, scenario, error)) {
            std::cerr << "hvc-service-sim: " << error << "\n";
            return 1;
        }
    }
    if (mode == "autonomous")
        scenario.mode = Scenario::Mode::Autonomous;
    else if (mode == "client-server")
        scenario.mode = Scenario::Mode::ClientServer;
    else if (!mode.empty()) {
        std::cerr << "hvc-service-sim: --mode must be client-server or autonomous\n";
        return 2;
    }
    if (!requiredVersion.empty())
        scenario.requiredVersion = requiredVersion;
    if (noServer)
        scenario.serverConnected = false;
    if (!passwordHash.empty())
        scenario.passwordHash = passwordHash;
    if (noPassword)
        scenario.passwordHash.reset();
    if (synthesize)
        scenario.synthesizeListings = true;
    if (stepSet)
        scenario.taskStepMs = taskStepMs;
    if (delaySet)
        scenario.fileListingDelayMs = listingDelayMs;
    if (archives != unset)
        scenario.archives = ScenarioGenerator::archives(archives, scenario.modules);
    if (autonomousArchives != unset)
        scenario.autonomousArchives =
            ScenarioGenerator::autonomousArchives(autonomousArchives, scenario.modules);
    if (tasks != unset)
        scenario.tasks = ScenarioGenerator::tasks(tasks, scenario.modules);
    if (autonomousTasks != unset)
        scenario.autonomousTasks = ScenarioGenerator::autonomousTasks(autonomousTasks, scenario.modules);
    if (rules != unset)
        scenario.rules = ScenarioGenerator::rules(rules, scenario.modules);
    if (listingLines != unset) {
        const bool autonomous = scenario.mode == Scenario::Mode::Autonomous;
        std::string id = listingArchive;
        std::string resource = "/home";
        if (autonomous && !scenario.autonomousArchives.empty()) {
            if (id.empty())
                id = scenario.autonomousArchives.front().id_;
            for (const auto& a : scenario.autonomousArchives)
                if (a.id_ == id)
                    resource = a.resource_;
        } else if (!autonomous && !scenario.archives.empty()) {
            if (id.empty())
                id = std::to_string(scenario.archives.front().id_);
            for (const auto& a : scenario.archives)
                if (std::to_string(a.id_) == id)
                    resource = a.resource_;
        }
        if (id.empty())
            id = "1";
        scenario.fileListings[id] = ScenarioGenerator::listing(resource, listingLines, 1);
    }

    if (!suffix.empty())
        SystemLayout::useForTests(SystemLayout::root(), suffix, SystemLayout::deadlineSeconds());

    // The signals are taken by sigwait below, never by the service thread.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    hvsim::ServiceSimulator service(scenario);
    service.setLogger([](const std::string& line) { std::cout << line << std::endl; });
    if (!service.start()) {
        std::cerr << "hvc-service-sim: cannot create the service objects: " << service.errorText() << "\n";
        return 1;
    }
    std::cerr << "hvc-service-sim: "
              << (scenario.mode == Scenario::Mode::Autonomous ? "autonomous" : "client-server")
              << " mode, serving " << SystemLayout::mutexName() << ", " << SystemLayout::receiveQueueName()
              << ", " << SystemLayout::sendQueueName() << "; Ctrl-C stops" << std::endl;

    int received = 0;
    sigwait(&signals, &received);
    service.stop();
    std::cerr << "hvc-service-sim: stopped, objects removed" << std::endl;
    return 0;
}
