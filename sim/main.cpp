// hvc-service-sim: a stand-in for the Halvane client service, for running the
// client manager without a backup server.

#include "ScenarioGenerator.h"
#include "ScenarioJson.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <pthread.h>
#include <string>
#include <vector>

namespace {

// After a blank line below the usage line.
const char* const description =
    R"(
Creates the exchange lock "Halvane_HVC_mutex" and the queues
"Halvane_client_to_HVCUM_MQ" and "Halvane_HVCUM_to_client_MQ" (removing stale
ones of the same names first), answers the client manager's requests from a
scenario, and removes them again on exit (Ctrl-C or SIGTERM). Prints one line
per request received.)";

// Reads a non-negative decimal number. A text that is empty, too large or not a number fails in
// the conversion, and a leading minus is refused whatever the conversion made of it. `value` is
// written only on success, so a refused text leaves the caller's variable as it was.
bool count(const QString& text, std::size_t& value)
{
    bool ok = false;
    const qulonglong n = text.toULongLong(&ok);
    if (!ok || text.startsWith('-'))
        return false;
    value = static_cast<std::size_t>(n);
    return true;
}

// Like count(), but a sign is allowed, because a negative task step has a meaning of its own. A
// number outside the range of int is refused, not cut down to fit.
bool integer(const QString& text, int& value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok)
        return false;
    value = n;
    return true;
}

} // namespace

// Runs in four phases whose order matters: read and check the options, build the scenario from the
// file and then from the options, block the stop signals, and serve until one of them comes.
// Returns 0 after the help text or an orderly stop, 1 when the scenario file cannot be loaded or
// the service cannot start, and 2 for a bad command line.
int main(int argc, char* argv[])
{
    using hvsim::Scenario;
    using hvsim::ScenarioGenerator;

    // The usage line names the program, not the path it was started by.
    std::vector<char*> arguments(argv, argv + argc);
    // QCoreApplication keeps referring to the argument array and the count it is given, so
    // `program`, `arguments` and `argumentCount` must live as long as `application` does. That is
    // why they are locals of main declared before it.
    std::string program = "hvc-service-sim";
    if (!arguments.empty())
        arguments[0] = program.data();
    int argumentCount = argc;
    QCoreApplication application(argumentCount, arguments.data());

    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    const QCommandLineOption scenarioOption(
        "scenario",
        "read the scenario from a JSON file (examples in sim/scenarios); without it the lists are empty",
        "FILE");
    const QCommandLineOption modeOption("mode", "client-server or autonomous (overrides the file)", "MODE");
    const QCommandLineOption versionOption(
        "required-version",
        "the manager version to accept (default 2.1.0); any other is answered with the version verdict", "V");
    const QCommandLineOption noServerOption("no-server", "client-server mode without a backup server");
    const QCommandLineOption passwordHashOption("password-hash", "the client password hash the server holds",
                                                "HASH");
    const QCommandLineOption noPasswordOption("no-password", "the server holds no client password yet");
    const QCommandLineOption archivesOption("archives", "N generated repository archives", "N");
    const QCommandLineOption autonomousArchivesOption("autonomous-archives",
                                                      "N generated autonomous archives", "N");
    const QCommandLineOption tasksOption("tasks", "N generated tasks of the server's queue", "N");
    const QCommandLineOption autonomousTasksOption("autonomous-tasks", "N generated autonomous tasks", "N");
    const QCommandLineOption rulesOption("rules", "N generated rules of the global schedule", "N");
    const QCommandLineOption listingLinesOption("listing-lines", "a file listing of N lines for one archive",
                                                "N");
    const QCommandLineOption listingArchiveOption("listing-archive",
                                                  "the archive that gets it (default: the first)", "ID");
    const QCommandLineOption synthesizeOption("synthesize-listings",
                                              "made-up listings for archives without one");
    const QCommandLineOption taskStepOption(
        "task-step-ms", "time between the steps of a started task (default 1000; negative: tasks never move)",
        "MS");
    const QCommandLineOption listingDelayOption("listing-delay-ms",
                                                "time the service takes to list an archive", "MS");
    const QCommandLineOption openArchivesOption(
        "open-archives", "send every list's archive without the line end that closes it, as its stream holds "
                         "it while the archive is still open");
    const QCommandLineOption paddedLengthsOption(
        "padded-lengths", "send every length message with white space around its digits (\" 2048\\n\")");
    const QCommandLineOption suffixOption("suffix", "append TEXT to the three object names", "TEXT");
    const QCommandLineOption helpOption(QStringList{"h", "help"}, "show this text");
    parser.addOptions({scenarioOption, modeOption, versionOption, noServerOption, passwordHashOption,
                       noPasswordOption, archivesOption, autonomousArchivesOption, tasksOption,
                       autonomousTasksOption, rulesOption, listingLinesOption, listingArchiveOption,
                       synthesizeOption, taskStepOption, listingDelayOption, openArchivesOption,
                       paddedLengthsOption, suffixOption, helpOption});

    // Taken once all options are added, so that the help and every refusal print the same complete
    // text.
    const QString usage = parser.helpText();
    // Hands back the exit code, so that a caller can report and leave in one `return`.
    auto refuse = [&](const QString& message) {
        std::cerr << "hvc-service-sim: " << message.toStdString() << "\n\n" << usage.toStdString();
        return 2;
    };
    // parse() only reports an error, where process() would print it and end the program itself;
    // this way a bad command line gets the usage text and exit code 2. The help option is an
    // ordinary one here and is looked at after parsing, so an unknown option beside --help is
    // still refused.
    if (!parser.parse(QCoreApplication::arguments()))
        return refuse(parser.errorText());
    if (parser.isSet(helpOption)) {
        std::cout << usage.toStdString();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return refuse("unexpected argument " + parser.positionalArguments().constFirst());

    // The largest size_t stands for "option not given", which keeps 0 usable as a count:
    // `--archives 0` still replaces the scenario's list, while leaving the option out keeps it.
    const std::size_t unset = static_cast<std::size_t>(-1);
    std::size_t archives = unset, autonomousArchives = unset, tasks = unset, autonomousTasks = unset,
                rules = unset, listingLines = unset;
    // Pairs each counting option with its variable, so that one loop checks them all and names the
    // offending option. A new counting option needs a row here as well as its own step further
    // down.
    const std::vector<std::pair<const QCommandLineOption*, std::size_t*>> counts{
        {&archivesOption, &archives}, {&autonomousArchivesOption, &autonomousArchives},
        {&tasksOption, &tasks},       {&autonomousTasksOption, &autonomousTasks},
        {&rulesOption, &rules},       {&listingLinesOption, &listingLines}};
    for (const auto& [option, value] : counts) {
        if (parser.isSet(*option) && !count(parser.value(*option), *value))
            return refuse("bad or missing value for --" + option->names().constFirst());
    }
    int taskStepMs = 0, listingDelayMs = 0;
    // No int is free to mean "not given", since negative steps are valid too; separate flags
    // record whether the option was there.
    const bool stepSet = parser.isSet(taskStepOption);
    const bool delaySet = parser.isSet(listingDelayOption);
    if (stepSet && !integer(parser.value(taskStepOption), taskStepMs))
        return refuse("bad or missing value for --task-step-ms");
    if (delaySet && !integer(parser.value(listingDelayOption), listingDelayMs))
        return refuse("bad or missing value for --listing-delay-ms");

    // An option that was not given yields an empty text here, and the steps below leave the
    // scenario's own value alone for it.
    const std::string scenarioFile = parser.value(scenarioOption).toStdString();
    const std::string mode = parser.value(modeOption).toStdString();
    const std::string requiredVersion = parser.value(versionOption).toStdString();
    const std::string passwordHash = parser.value(passwordHashOption).toStdString();
    const std::string suffix = parser.value(suffixOption).toStdString();
    const std::string listingArchive = parser.value(listingArchiveOption).toStdString();
    const bool noServer = parser.isSet(noServerOption);
    const bool noPassword = parser.isSet(noPasswordOption);
    const bool synthesize = parser.isSet(synthesizeOption);

    Scenario scenario;
    // The file is loaded before any option is applied, so that the command line overrides what the
    // file says. Without a file the options work on a default Scenario.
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
    // This can only take the server away; without the option the scenario's own setting stays.
    if (noServer)
        scenario.serverConnected = false;
    if (!passwordHash.empty())
        scenario.passwordHash = passwordHash;
    // Comes after --password-hash, so with both options given the scenario ends up without a
    // password.
    if (noPassword)
        scenario.passwordHash.reset();
    if (synthesize)
        scenario.synthesizeListings = true;
    if (stepSet)
        scenario.taskStepMs = taskStepMs;
    if (delaySet)
        scenario.fileListingDelayMs = listingDelayMs;
    // Generated lists replace those of the scenario instead of adding to them. They are built from
    // the scenario's modules, so the file has to be loaded by now.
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
        // Stays in use when the mode's list is empty or holds no archive with the wanted ID.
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
            // Numeric IDs are compared as decimal text, so the option must be written the same
            // way: archive 7 matches "7", but "007" matches nothing, and the listing is then
            // stored under "007" with the resource /home.
            for (const auto& a : scenario.archives)
                if (std::to_string(a.id_) == id)
                    resource = a.resource_;
        }
        if (id.empty())
            id = "1";
        // Replaces a listing the scenario already holds under this ID.
        scenario.fileListings[id] = ScenarioGenerator::listing(resource, listingLines, 1);
    }

    // The root and the deadline are passed back unchanged, so only the suffix differs. It is set
    // before the service is created, and the object names printed further down come from the same
    // layout.
    if (!suffix.empty())
        SystemLayout::useForTests(SystemLayout::root(), suffix, SystemLayout::deadlineSeconds());

    // The stop signals are taken by sigwait below, never by the service thread.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // A thread inherits the signal mask of the one that creates it, so this must come before
    // service.start(). sigwait needs the signals blocked as well: unblocked, their default action
    // would end the process before service.stop() could run.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    hvsim::ServiceSimulator service(scenario);
    // std::endl flushes each line, so a reader at the other end of a pipe sees a request as soon
    // as it is logged.
    service.setLogger([](const std::string& line) { std::cout << line << std::endl; });
    // These two settings go to the service itself, not into the scenario.
    service.setArchivesLeftOpen(parser.isSet(openArchivesOption));
    service.setLengthsPadded(parser.isSet(paddedLengthsOption));
    if (!service.start()) {
        std::cerr << "hvc-service-sim: cannot create the service objects: " << service.errorText() << "\n";
        return 1;
    }
    // Printed only once the service has started. It goes to standard error, like the closing
    // message, to keep it apart from the request log on standard output.
    std::cerr << "hvc-service-sim: "
              << (scenario.mode == Scenario::Mode::Autonomous ? "autonomous" : "client-server")
              << " mode, serving " << SystemLayout::mutexName() << ", " << SystemLayout::receiveQueueName()
              << ", " << SystemLayout::sendQueueName() << "; Ctrl-C stops" << std::endl;

    int received = 0;
    // The main thread sleeps here; the application's event loop is never run. All three signals
    // lead to the same orderly stop, so the number received is not looked at.
    sigwait(&stopSignals, &received);
    service.stop();
    std::cerr << "hvc-service-sim: stopped, objects removed" << std::endl;
    return 0;
}
