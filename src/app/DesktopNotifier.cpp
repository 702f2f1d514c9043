/*
 * Sends a notification as a D-Bus call and finds it another way out when that fails. notify()
 * builds the call and returns without waiting; the reply arrives through the event loop, and an
 * error there leads to fallBack(), as does a bus that is not connected. The tray icon and the
 * status bar are guarded pointers, so either may be unset or already destroyed.
 */
#include "DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QVariantMap>

namespace {

const char notificationsService[] = "org.freedesktop.Notifications";
const char notificationsPath[] = "/org/freedesktop/Notifications";
const char notificationsInterface[] = "org.freedesktop.Notifications";

// The urgency levels of the notification service.
constexpr unsigned char normalUrgency = 1;
constexpr unsigned char criticalUrgency = 2;
// The service's own choice of how long a notification stays.
constexpr int serverTimeout = -1;

} // namespace

const char* const DesktopNotifier::desktopEntry = HVC_APP_ID;
const char* const DesktopNotifier::iconName = "hvc";

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {}

DesktopNotifier::DesktopNotifier(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus) {}

// Opens the session bus on first use unless the constructor was given a connection, and keeps the
// result even if connecting failed.
QDBusConnection& DesktopNotifier::bus()
{
    if (!bus_)
        bus_ = QDBusConnection::sessionBus();
    return *bus_;
}

void DesktopNotifier::notify(const QString& title, const QString& text, bool failed)
{
    if (!bus().isConnected()) {
        fallBack(title, text, failed);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(notificationsService, notificationsPath,
                                                       notificationsInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromLatin1(desktopEntry));
    // The hint must travel as a D-Bus byte, which an unsigned char becomes; an int would go out as
    // a 32-bit integer.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(failed ? criticalUrgency : normalUrgency));
    call << application_name_ << 0u << QString::fromLatin1(iconName) << title << text << QStringList()
         << hints << serverTimeout;
    // Nothing waits for the desktop: a bus without the service answers
    // with an error, and the notification goes elsewhere then.
    auto* watcher = new QDBusPendingCallWatcher(bus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, title, text, failed](QDBusPendingCallWatcher* finished) {
                // The watcher is still emitting its signal here, so it may not be deleted
                // directly.
                finished->deleteLater();
                if (finished->isError())
                    fallBack(title, text, failed);
            });
}

void DesktopNotifier::fallBack(const QString& title, const QString& text, bool failed)
{
    // A hidden tray icon is passed over for the status bar; with neither at hand the message is
    // dropped.
    if (tray_ && tray_->isVisible()) {
        tray_->showMessage(title, text, failed ? QSystemTrayIcon::Warning : QSystemTrayIcon::Information);
        return;
    }
    if (status_bar_)
        status_bar_->showMessage(title + QStringLiteral(": ") + text);
}
