#pragma once

#include "ExchangeRunner.h"
#include "ServiceRequests.h"

#include <boost/interprocess/ipc/message_queue.hpp>

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;
class QWidget;
class ResourceChoice;
class hv_module;

// Opens the chooser for `choice` over `parent` and returns the chosen
// resource, or nothing when the user cancelled.
using ResourceChooser = std::function<std::optional<QString>(QWidget* parent, const ResourceChoice& choice)>;

// Where a "..." button looks for a resource of a module: the client's own
// directories or block devices when the module's resources are paths, else
// the module's resource list. The dialogs that ask for a resource hand this
// to a chooser the main window provides: `choose`, or a test's own.
class ResourceChoice
{
public:
    using Queue = boost::interprocess::message_queue;

    enum class Chooser
    {
        ClientBrowser,
        ModuleSelector,
    };
    // Browse modes of the client browser: any path, or block devices.
    static constexpr int browsePaths = ServiceRequests::browseEverything;
    static constexpr int browseBlockDevices = ServiceRequests::browseBlockDevices;

    Chooser chooser = Chooser::ModuleSelector;
    // ClientBrowser: where browsing starts, and how.
    QString startPath;
    int browseMode = 0;
    // The module's system name.
    QString systemName;
    // The connection the chooser exchanges over: the caller's, open, with
    // the exchange lock held.
    Queue* receiveQueue = nullptr;
    Queue* sendQueue = nullptr;
    // Where the chooser's exchanges run (the session's thread); null: on
    // the caller's.
    ExchangeRunner* runner = nullptr;

    // The chooser for a resource of `module`, over the connection of
    // `receive` and `send`. A module whose resources are paths is browsed
    // from `start`, which the caller fills with the module's default
    // resource when it had none.
    static ResourceChoice forModule(const hv_module& module, const QString& start, Queue* receive,
                                    Queue* send, ExchangeRunner* runner = nullptr);

    // The "..." button of a request dialog: opens `chooser` over `parent`
    // for a resource of `module` and puts the one chosen into `field`. A
    // module whose resources are paths is browsed from the resource in
    // `field`, or else from the module's default, which stays in `field`
    // when the user cancels.
    static void chooseInto(QWidget* parent, QLineEdit* field, const ResourceChooser& chooser,
                           const hv_module& module, Queue* receive, Queue* send,
                           ExchangeRunner* runner = nullptr);

    // The window's chooser: opens the client browser or the module's
    // resource list over the connection in `choice`; nothing when the user
    // cancelled.
    static std::optional<QString> choose(QWidget* parent, const ResourceChoice& choice);
};
