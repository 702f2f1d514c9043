#include "FakeNotifications.h"

uint FakeNotifications::Notify(const QString& application, uint replaces, const QString& icon,
                               const QString& summary, const QString& body, const QStringList& actions,
                               const QVariantMap& hints, int timeout)
{
    calls << Call{application, replaces, icon, summary, body, actions, hints, timeout};
    return uint(calls.size());
}
