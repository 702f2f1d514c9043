/*
 * Swaps the buffers of std::cout and std::cerr for string streams on construction and puts the
 * former ones back on destruction, so nested captures must end in reverse order.
 */
#include "OutputCapture.h"

#include <QRegularExpression>

#include <iostream>

OutputCapture::OutputCapture()
    : previousOut_(std::cout.rdbuf(out_.rdbuf())), previousErr_(std::cerr.rdbuf(err_.rdbuf()))
{
}

OutputCapture::~OutputCapture()
{
    // Both streams must let go of out_ and err_ before those members are destroyed.
    std::cout.rdbuf(previousOut_);
    std::cerr.rdbuf(previousErr_);
}

QStringList OutputCapture::messages(const std::string& log)
{
    static const QRegularExpression stamp(QStringLiteral("^\\[\\d{4}-\\d{2}-\\d{2} [^\\]]+\\] "));
    QStringList result;
    const QString text = QString::fromStdString(log);
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = stamp.match(line);
        // "[2026-12-01 02:00:05] Done" becomes "Done".
        result << (match.hasMatch() ? line.mid(match.capturedLength()) : QStringLiteral("NO STAMP: ") + line);
    }
    return result;
}
