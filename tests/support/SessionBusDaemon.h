#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// A session bus of the test's own: a dbus-daemon with nothing but the bus
// itself (no services started on demand, so a desktop's own notification
// daemon never answers there), stopped when this goes.
class SessionBusDaemon
{
public:
    SessionBusDaemon() = default;
    ~SessionBusDaemon();
    SessionBusDaemon(const SessionBusDaemon&) = delete;
    SessionBusDaemon& operator=(const SessionBusDaemon&) = delete;

    // Starts the daemon; false, with `error` saying why, when it cannot.
    bool start(QString& error);
    // The address to connect to, once started.
    QString address() const { return address_; }
    // An address where no bus listens.
    QString nowhere() const;

private:
    QTemporaryDir dir_;
    QProcess daemon_;
    QString address_;
};
