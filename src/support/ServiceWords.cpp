#include "ServiceWords.h"

#include <QCoreApplication>

namespace {

// Kept in one translation context, so that a word reads the same in every
// table and box.
constexpr const char* context = "ServiceWords";

const char* const words[] = {
    // Verification statuses of an archive.
    QT_TRANSLATE_NOOP("ServiceWords", "Not Verified"),
    QT_TRANSLATE_NOOP("ServiceWords", "Verification failed"),
    QT_TRANSLATE_NOOP("ServiceWords", "Verified"),
    QT_TRANSLATE_NOOP("ServiceWords", "Unreliable"),
    QT_TRANSLATE_NOOP("ServiceWords", "Mistrusted"),
    QT_TRANSLATE_NOOP("ServiceWords", "Trusted"),
    QT_TRANSLATE_NOOP("ServiceWords", "Broken chain"),
    QT_TRANSLATE_NOOP("ServiceWords", "Wrong status"),
    // Statuses of a task, in the server's queue and in the client's own.
    QT_TRANSLATE_NOOP("ServiceWords", "New"),
    QT_TRANSLATE_NOOP("ServiceWords", "Assigned"),
    QT_TRANSLATE_NOOP("ServiceWords", "At_Client"),
    QT_TRANSLATE_NOOP("ServiceWords", "Checked"),
    QT_TRANSLATE_NOOP("ServiceWords", "Execution"),
    QT_TRANSLATE_NOOP("ServiceWords", "Transmission"),
    QT_TRANSLATE_NOOP("ServiceWords", "Start_Transfer"),
    QT_TRANSLATE_NOOP("ServiceWords", "Done"),
    QT_TRANSLATE_NOOP("ServiceWords", "Broken"),
    QT_TRANSLATE_NOOP("ServiceWords", "Killed"),
    QT_TRANSLATE_NOOP("ServiceWords", "Suspended"),
    QT_TRANSLATE_NOOP("ServiceWords", "Error"),
    QT_TRANSLATE_NOOP("ServiceWords", "Restarted"),
    // Types of a task: the client's own queue names them so; the server's
    // names its tasks in lower case.
    QT_TRANSLATE_NOOP("ServiceWords", "Autonomous backup"),
    QT_TRANSLATE_NOOP("ServiceWords", "Autonomous restore"),
    QT_TRANSLATE_NOOP("ServiceWords", "Granular autonomous restore"),
    QT_TRANSLATE_NOOP("ServiceWords", "Delete"),
    QT_TRANSLATE_NOOP("ServiceWords", "Wrong"),
    QT_TRANSLATE_NOOP("ServiceWords", "backup"),
    QT_TRANSLATE_NOOP("ServiceWords", "restore"),
    QT_TRANSLATE_NOOP("ServiceWords", "restore without deployment"),
    QT_TRANSLATE_NOOP("ServiceWords", "verification"),
    QT_TRANSLATE_NOOP("ServiceWords", "delete"),
    // Backup types.
    QT_TRANSLATE_NOOP("ServiceWords", "full"),
    QT_TRANSLATE_NOOP("ServiceWords", "incremental"),
    QT_TRANSLATE_NOOP("ServiceWords", "differential"),
    // Statuses of a rule of the global schedule.
    QT_TRANSLATE_NOOP("ServiceWords", "wait"),
    QT_TRANSLATE_NOOP("ServiceWords", "run"),
    QT_TRANSLATE_NOOP("ServiceWords", "active"),
    QT_TRANSLATE_NOOP("ServiceWords", "review"),
    // Periods of a rule asked for.
    QT_TRANSLATE_NOOP("ServiceWords", "daily"),
    QT_TRANSLATE_NOOP("ServiceWords", "weekly"),
    QT_TRANSLATE_NOOP("ServiceWords", "monthly"),
    QT_TRANSLATE_NOOP("ServiceWords", "annually"),
    // A rule of the local schedule that is not encrypted.
    QT_TRANSLATE_NOOP("ServiceWords", "nocrypt"),
    // Yes and no of the archives' signature column.
    QT_TRANSLATE_NOOP("ServiceWords", "yes"),
    QT_TRANSLATE_NOOP("ServiceWords", "no"),
};

} // namespace

QString ServiceWords::shown(const QString& stored)
{
    // Only a word of the list is looked up: any other text (a name, a
    // resource, a word of a newer service) is no source text of a
    // translation and must not turn into one by chance.
    for (const char* word : words) {
        if (stored == QLatin1String(word))
            return QCoreApplication::translate(context, word);
    }
    return stored;
}

QStringList ServiceWords::known()
{
    QStringList all;
    for (const char* word : words)
        all << QString::fromLatin1(word);
    return all;
}
