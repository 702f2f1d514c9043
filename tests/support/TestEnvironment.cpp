#include "TestEnvironment.h"

#include "SystemLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QUuid>

TestEnvironment::TestEnvironment(int deadlineSeconds)
    : suffix_(QStringLiteral("_test_") + QUuid::createUuid().toString(QUuid::Id128).left(12)),
      deadline_(deadlineSeconds), previousHome_(qgetenv("HOME"))
{
    SystemLayout::useForTests(root_.path().toStdString(), suffix_.toStdString(), deadlineSeconds);
    SystemLayout::useRefreshIntervalForTests(refreshIntervalMs);
    qputenv("HOME", home_.path().toLocal8Bit());
}

TestEnvironment::~TestEnvironment()
{
    qputenv("HOME", previousHome_);
}

QString TestEnvironment::settingsFile() const
{
    return home_.path() + QStringLiteral("/.hvc");
}

QString TestEnvironment::buildDir()
{
    return QString::fromLocal8Bit(qgetenv("HVC_BUILD_DIR"));
}
