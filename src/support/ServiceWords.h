#pragma once

#include <QString>
#include <QStringList>

// The words the client service sends, or the local files hold, that the
// user reads in a table or chooses in a box: verification and task
// statuses, task and backup types, rule statuses and periods. They stay
// what they are wherever they are stored, compared, sorted or sent; only
// what the user reads is in the interface language, translated here in
// one place. A word not known here is shown as it is.
class ServiceWords
{
public:
    // `stored` in the interface language, or `stored` itself.
    static QString shown(const QString& stored);
    // Every word this class knows, as stored.
    static QStringList known();
};
