#include "TestEnvironment.h"

#include "SystemLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <cstdio>

// The suffix takes 12 hex digits of a new UUID, so runs side by side do not share names. The old
// variables are read here, before the body overwrites them.
TestEnvironment::TestEnvironment(int deadlineSeconds)
    : suffix_(QStringLiteral("_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12)),
      deadline_(deadlineSeconds), previousHome_(qgetenv("HOME")),
      previousBus_(qgetenv("DBUS_SESSION_BUS_ADDRESS"))
{
    SystemLayout::useForTests(root_.path().toStdString(), suffix_.toStdString(), deadlineSeconds);
    SystemLayout::useRefreshIntervalForTests(refreshIntervalMs);
    qputenv("HOME", home_.path().toLocal8Bit());
    // Nobody listens there: the manager's notifications go to its window.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(root_.path()) + "/no-session-bus");
}

TestEnvironment::~TestEnvironment()
{
    // The note of the lock's holder that the managers of this test made
    // under its own names.
    std::remove(SystemLayout::lockHolderFile().c_str());
    qputenv("HOME", previousHome_);
    if (previousBus_.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", previousBus_);
}

QString TestEnvironment::settingsFile() const
{
    return home_.path() + QStringLiteral("/.hvc");
}

QString TestEnvironment::buildDir()
{
    return QString::fromLocal8Bit(qgetenv("HVC_BUILD_DIR"));
}
