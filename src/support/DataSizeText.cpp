#include "DataSizeText.h"

#include <QLocale>

#include <limits>

QString DataSizeText::shown(qulonglong bytes)
{
    // QLocale counts in a signed 64-bit number; a size beyond it (8 EiB)
    // is no size a storage holds, and shows as the largest one.
    const qint64 counted = bytes > qulonglong(std::numeric_limits<qint64>::max())
                               ? std::numeric_limits<qint64>::max()
                               : qint64(bytes);
    const QString size = QLocale().formattedDataSize(counted, 2, QLocale::DataSizeIecFormat);
    // QLocale writes the number in the interface language but names the
    // binary units in English in every language.
    static const char* const units[] = {QT_TR_NOOP("KiB"), QT_TR_NOOP("MiB"), QT_TR_NOOP("GiB"),
                                        QT_TR_NOOP("TiB"), QT_TR_NOOP("PiB"), QT_TR_NOOP("EiB")};
    for (const char* unit : units) {
        const QLatin1String english(unit);
        if (size.endsWith(english) && size.size() > english.size() &&
            size.at(size.size() - english.size() - 1) == QLatin1Char(' '))
            return size.left(size.size() - english.size()) + tr(unit);
    }
    return size;
}

QString DataSizeText::exact(qulonglong bytes)
{
    return tr("Size in bytes: %1").arg(QLocale().toString(bytes));
}
