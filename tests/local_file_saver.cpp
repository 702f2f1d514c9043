// One save of a local file in a process of its own, for the tests that kill
// a save part way, run two at once, or save as another user.
//
//     hvc-local-file-saver PATH EXPECTED CONTENT [without-copy]
//
// EXPECTED is a file holding what PATH should hold before the save, or "-"
// when PATH should not exist; CONTENT holds the new bytes. Both are read
// before the save begins, so that a kill after that falls inside it. Prints
// the outcome, the way the bytes were written and the copy made, one a
// line, and exits 0 when the file was saved.

#include "LocalFileSave.h"

#include <QFile>

#include <cstdio>

namespace {

QByteArray bytesOf(const char* path, bool* ok)
{
    QFile file(QString::fromLocal8Bit(path));
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

const char* outcomeName(LocalFileSave::Outcome outcome)
{
    switch (outcome) {
    case LocalFileSave::Outcome::Saved:
        return "Saved";
    case LocalFileSave::Outcome::ChangedOnDisk:
        return "ChangedOnDisk";
    case LocalFileSave::Outcome::Busy:
        return "Busy";
    case LocalFileSave::Outcome::CannotRead:
        return "CannotRead";
    case LocalFileSave::Outcome::CopyFailed:
        return "CopyFailed";
    case LocalFileSave::Outcome::CannotOpen:
        return "CannotOpen";
    case LocalFileSave::Outcome::WriteFailed:
        return "WriteFailed";
    case LocalFileSave::Outcome::LeftPartlyWritten:
        return "LeftPartlyWritten";
    }
    return "?";
}

const char* wayName(LocalFileSave::Way way)
{
    switch (way) {
    case LocalFileSave::Way::None:
        return "None";
    case LocalFileSave::Way::Replaced:
        return "Replaced";
    case LocalFileSave::Way::InPlace:
        return "InPlace";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s PATH EXPECTED|- CONTENT [without-copy]\n", argv[0]);
        return 2;
    }
    LocalPolicyFile::Reading expected;
    if (QByteArray(argv[2]) != "-") {
        bool ok = false;
        expected = LocalPolicyFile::parse(bytesOf(argv[2], &ok));
        if (!ok)
            return 2;
    }
    bool ok = false;
    const QByteArray content = bytesOf(argv[3], &ok);
    if (!ok)
        return 2;
    LocalFileSave::Options options;
    options.withoutCopy = argc > 4 && QByteArray(argv[4]) == "without-copy";
    const LocalFileSave::Result result =
        LocalFileSave::save(QString::fromLocal8Bit(argv[1]), expected, content, options);
    std::printf("%s\n%s\n%s\n%s\n", outcomeName(result.outcome), wayName(result.way),
                QFile::encodeName(result.copyPath).constData(), result.reason.toLocal8Bit().constData());
    // Out before anything at exit (a leak checker that cannot run under a
    // tracer) ends the process without flushing it.
    std::fflush(stdout);
    return result.outcome == LocalFileSave::Outcome::Saved ? 0 : 1;
}
