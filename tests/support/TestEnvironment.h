#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// Points the manager at a temporary installation root, unique exchange
// object names, a short deadline, a short refresh period, a temporary home
// directory and a session bus that is not there, so that a test never
// touches the real ones (nor shows notifications on the desktop it runs on)
// and sees several refreshes in a fraction of a second.
class TestEnvironment
{
public:
    // The window's refresh period in tests, instead of a second.
    static constexpr int refreshIntervalMs = 100;

    explicit TestEnvironment(int deadlineSeconds = 2);
    ~TestEnvironment();

    QString root() const { return root_.path(); }
    QString home() const { return home_.path(); }
    QString suffix() const { return suffix_; }
    int deadline() const { return deadline_; }

    // The settings file in the temporary home.
    QString settingsFile() const;
    // The build directory, for built files such as translations.
    static QString buildDir();

private:
    QTemporaryDir root_;
    QTemporaryDir home_;
    QString suffix_;
    int deadline_;
    QByteArray previousHome_;
    QByteArray previousBus_;
};
