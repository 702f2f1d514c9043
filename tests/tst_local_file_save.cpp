// A save of a local file as the client service and the other managers of
// the host see it: a reader by name or by change notification sees the old
// bytes or the new, a save killed anywhere leaves one of the two and a
// whole copy or none, the new file is the old one's in owner, group, mode
// and attributes, the files a new one cannot stand in for are written in
// place, two saves at once never mix, and the copies kept are the newest.

#include "LocalFileSave.h"
#include "LocalScheduleFile.h"
#include "SaveLock.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using Outcome = LocalFileSave::Outcome;
using Way = LocalFileSave::Way;

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
           file.flush();
}

struct stat statusOf(const QString& path)
{
    struct stat status = {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

QByteArray attribute(const QString& path, const char* name)
{
    char value[256];
    const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return size < 0 ? QByteArray("<none>") : QByteArray(value, static_cast<int>(size));
}

// An access ACL as the kernel stores it in "system.posix_acl_access": the
// owner, the group and others with `mode`'s bits, and user `user` with read
// access (so a mask too).
QByteArray accessAcl(mode_t mode, uint user)
{
    QByteArray acl;
    const auto add = [&acl](quint16 tag, quint16 permissions, quint32 id) {
        acl.append(reinterpret_cast<const char*>(&tag), 2);
        acl.append(reinterpret_cast<const char*>(&permissions), 2);
        acl.append(reinterpret_cast<const char*>(&id), 4);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char*>(&version), 4);
    add(0x01, (mode >> 6) & 7, ~0u);
    add(0x02, 4, user);
    add(0x04, (mode >> 3) & 7, ~0u);
    add(0x10, 4 | ((mode >> 3) & 7), ~0u);
    add(0x20, mode & 7, ~0u);
    return acl;
}

// A rule line of the local schedule, `length` bytes or a little more.
QByteArray ruleLine(int number, int length = 60)
{
    QByteArray line = "filesystem 0 5 * * 1 /home/user" + QByteArray::number(number) + " full nocrypt none \"Rule ";
    line += QByteArray(qMax(0, length - line.size() - 3), 'r') + "\"\n";
    return line;
}

QByteArray rules(int count, int length = 60, int from = 0)
{
    QByteArray bytes;
    for (int i = from; i < from + count; ++i)
        bytes += ruleLine(i, length);
    return bytes;
}

LocalFileSave::Options at(int second, int kept = 10)
{
    LocalFileSave::Options options;
    options.now = QDateTime(QDate(2026, 12, 1), QTime(10, 0)).addSecs(second);
    options.keptCopies = kept;
    return options;
}

// The files a save left beside the file that are neither it nor its copies.
QStringList strayFiles(const QString& path)
{
    const QFileInfo info(path);
    QStringList stray;
    const QStringList copies = LocalFileSave::copiesOf(path);
    for (const QFileInfo& entry : QDir(info.absolutePath()).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (entry.fileName() != info.fileName() && !copies.contains(entry.absoluteFilePath()))
            stray << entry.fileName();
    }
    return stray;
}

QString saverProgram()
{
    return TestEnvironment::buildDir() + QStringLiteral("/tests/hvc-local-file-saver");
}

struct SaverRun
{
    QString outcome;
    QString way;
    QString copy;
    QString reason;
    bool killed = false;
};

SaverRun parseSaver(QProcess& process)
{
    SaverRun run;
    run.killed = process.exitStatus() == QProcess::CrashExit;
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    run.outcome = lines.value(0);
    run.way = lines.value(1);
    run.copy = lines.value(2);
    run.reason = lines.value(3);
    return run;
}

// Saves `path` from `expected` (a file of what it should hold) to
// `content` in a process of its own, through `prefix` (a program that runs
// the saver: strace, or one that changes the user).
SaverRun runSaver(const QStringList& prefix, const QString& path, const QString& expected, const QString& content,
                  bool withoutCopy = false)
{
    QStringList command = prefix;
    command << saverProgram() << path << expected << content;
    if (withoutCopy)
        command << QStringLiteral("without-copy");
    QProcess process;
    process.start(command.takeFirst(), command);
    if (!process.waitForFinished(60000))
        process.kill();
    process.waitForFinished();
    return parseSaver(process);
}

// Under the sanitizers a saver takes many times longer to start and to read
// its inputs; the saves killed there are of a tenth of the file, so that the
// kills still fall inside the save and the test ends in reasonable time.
#ifdef HVC_SANITIZED_BUILD
constexpr int killedFileShare = 10;
#else
constexpr int killedFileShare = 1;
#endif

bool isRoot()
{
    return ::geteuid() == 0;
}

// The saver as the unprivileged user "nobody" when this test runs as root,
// as this user otherwise.
QStringList asAnotherUser()
{
    if (!isRoot())
        return {};
    return {QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
            QStringLiteral("--clear-groups")};
}

} // namespace

class TestLocalFileSave : public QObject
{
    Q_OBJECT

    QTemporaryDir* dir_ = nullptr;
    QStringList mounts_;

    QString path(const QString& name = QStringLiteral("halvane.lsf")) const { return dir_->filePath(name); }

    // The file's bytes, as a reading of what the user was shown.
    static LocalPolicyFile::Reading shown(const QByteArray& bytes) { return LocalPolicyFile::parse(bytes); }

    bool mountTmpfs(const QString& where, const QByteArray& options)
    {
        if (::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, options.constData()) != 0)
            return false;
        mounts_.prepend(where);
        return true;
    }
    bool bindMount(const QString& from, const QString& onto)
    {
        if (::mount(QFile::encodeName(from).constData(), QFile::encodeName(onto).constData(), nullptr, MS_BIND,
                    nullptr) != 0)
            return false;
        mounts_.prepend(onto);
        return true;
    }

private slots:
    void init()
    {
        dir_ = new QTemporaryDir;
        QVERIFY(dir_->isValid());
    }
    void cleanup()
    {
        for (const QString& mount : mounts_)
            ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH);
        mounts_.clear();
        // A directory left unwritable by a test is removed all the same.
        ::chmod(QFile::encodeName(dir_->path()).constData(), 0700);
        delete dir_;
        dir_ = nullptr;
    }

    // A new file stands in for the old one: it has the old one's owner,
    // group, mode and extended attributes, and the old file itself is the
    // copy, with its bytes, under a second name.
    void aReplacedFileKeepsWhatItIs()
    {
        const QByteArray old = rules(3);
        QVERIFY(writeBytes(path(), old));
        QVERIFY(::chmod(QFile::encodeName(path()).constData(), 0640) == 0);
        if (isRoot())
            QVERIFY(::chown(QFile::encodeName(path()).constData(), 1234, 5678) == 0);
        const bool attributes =
            ::setxattr(QFile::encodeName(path()).constData(), "user.hvc-test", "kept", 4, 0) == 0;
        const QByteArray acl = accessAcl(0640, 4321);
        const bool acls = ::setxattr(QFile::encodeName(path()).constData(), "system.posix_acl_access",
                                     acl.constData(), static_cast<size_t>(acl.size()), 0) == 0;
        // A new file in the directory would get other ACLs than the old one has.
        const QByteArray inherited = accessAcl(0777, 9876);
        if (acls)
            QVERIFY(::setxattr(QFile::encodeName(dir_->path()).constData(), "system.posix_acl_default",
                               inherited.constData(), static_cast<size_t>(inherited.size()), 0) == 0);
        const struct stat before = statusOf(path());

        const LocalFileSave::Result result = LocalFileSave::save(path(), shown(old), old + ruleLine(9), at(0));
        QCOMPARE(result.outcome, Outcome::Saved);
        QCOMPARE(result.way, Way::Replaced);
        QCOMPARE(readBytes(path()), old + ruleLine(9));
        const struct stat after = statusOf(path());
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(after.st_gid, before.st_gid);
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_nlink, nlink_t(1));
        if (attributes)
            QCOMPARE(attribute(path(), "user.hvc-test"), QByteArray("kept"));
        else
            qWarning("this file system keeps no user attributes: not checked");
        if (acls) {
            QCOMPARE(attribute(path(), "system.posix_acl_access"), attribute(result.copyPath, "system.posix_acl_access"));
            QVERIFY(attribute(path(), "system.posix_acl_access") != QByteArray("<none>"));
            QCOMPARE(attribute(path(), "system.posix_acl_default"), QByteArray("<none>"));
        } else {
            qWarning("this file system keeps no ACLs: not checked");
        }

        QCOMPARE(result.copyPath, LocalPolicyFile::backupPath(path(), at(0).now));
        QCOMPARE(readBytes(result.copyPath), old);
        QCOMPARE(statusOf(result.copyPath).st_ino, before.st_ino);
        QCOMPARE(strayFiles(path()), QStringList());
    }

    // A file that is not there yet is made as any new file is.
    void aNewFile()
    {
        const LocalFileSave::Result result = LocalFileSave::save(path(), LocalPolicyFile::Reading(), rules(1), at(0));
        QCOMPARE(result.outcome, Outcome::Saved);
        QCOMPARE(result.way, Way::Replaced);
        QCOMPARE(readBytes(path()), rules(1));
        QCOMPARE(result.copyPath, QString());
        const mode_t mask = ::umask(0);
        ::umask(mask);
        QCOMPARE(statusOf(path()).st_mode & 0777, 0666 & ~mask);
        QCOMPARE(strayFiles(path()), QStringList());
    }

    void aFileANewOneCannotStandInFor_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a file with another name") << "hard link";
        QTest::newRow("a symbolic link") << "symbolic link";
        QTest::newRow("a directory the user cannot write") << "unwritable directory";
        QTest::newRow("an owner the user cannot give") << "foreign owner";
        QTest::newRow("a file mounted over its name") << "bind mount";
        QTest::newRow("a full file system, a shorter edit") << "full";
    }

    // Written where it is, as saves always were: the same file, every name
    // of it showing the new bytes, and a copy where one can be made.
    void aFileANewOneCannotStandInFor()
    {
        QFETCH(QString, kind);
        QByteArray old = rules(20);
        QByteArray edited = rules(19) + ruleLine(99);
        QString file = path();
        QString other;
        QStringList saver;
        bool copyPossible = true;
        if (kind == QLatin1String("hard link")) {
            QVERIFY(writeBytes(file, old));
            other = path(QStringLiteral("elsewhere.lsf"));
            QVERIFY(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()) == 0);
        } else if (kind == QLatin1String("symbolic link")) {
            other = path(QStringLiteral("target.lsf"));
            QVERIFY(writeBytes(other, old));
            QVERIFY(QFile::link(other, file));
        } else if (kind == QLatin1String("unwritable directory") || kind == QLatin1String("foreign owner")) {
            // The saver runs as "nobody", or as this user when it is not root.
            const bool unwritable = kind == QLatin1String("unwritable directory");
            if (!unwritable && !isRoot())
                QSKIP("only root can give a file an owner other than itself");
            QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0777) == 0);
            QVERIFY(writeBytes(file, old));
            QVERIFY(::chmod(QFile::encodeName(file).constData(), 0666) == 0);
            if (isRoot())
                QVERIFY(::chown(QFile::encodeName(file).constData(), unwritable ? 65534 : 1234,
                                unwritable ? 65534 : 1234) == 0);
            saver = asAnotherUser();
            copyPossible = !unwritable;
        } else if (kind == QLatin1String("bind mount")) {
            if (!isRoot())
                QSKIP("only root can mount");
            QVERIFY(writeBytes(file, old));
            other = path(QStringLiteral("mounted.lsf"));
            QVERIFY(writeBytes(other, old));
            QVERIFY(bindMount(other, file));
        } else if (kind == QLatin1String("full")) {
            if (!isRoot())
                QSKIP("only root can mount");
            const QString small = path(QStringLiteral("small"));
            QVERIFY(QDir().mkpath(small));
            QVERIFY(mountTmpfs(small, "size=64k"));
            file = small + QStringLiteral("/halvane.lsf");
            // Some 37 of its 64 KiB: no room for a second file of that size.
            old = rules(600);
            QVERIFY(writeBytes(file, old));
            edited = old.left(old.size() - ruleLine(0).size());
            copyPossible = false;
        }
        const struct stat before = statusOf(file);
        const ino_t inode = kind == QLatin1String("symbolic link") ? statusOf(other).st_ino : before.st_ino;

        LocalFileSave::Result result;
        if (saver.isEmpty() && kind != QLatin1String("unwritable directory")) {
            result = LocalFileSave::save(file, shown(old), edited, at(0));
            if (!copyPossible) {
                QCOMPARE(result.outcome, Outcome::CopyFailed);
                QCOMPARE(readBytes(file), old);
                LocalFileSave::Options options = at(0);
                options.withoutCopy = true;
                result = LocalFileSave::save(file, shown(old), edited, options);
            }
            QCOMPARE(result.outcome, Outcome::Saved);
            QCOMPARE(result.way, Way::InPlace);
        } else {
            // The inputs where the saver can read them.
            QTemporaryDir inputs;
            QVERIFY(::chmod(QFile::encodeName(inputs.path()).constData(), 0755) == 0);
            const QString expected = inputs.filePath(QStringLiteral("expected"));
            const QString content = inputs.filePath(QStringLiteral("content"));
            QVERIFY(writeBytes(expected, old) && writeBytes(content, edited));
            if (kind == QLatin1String("unwritable directory"))
                QVERIFY(::chmod(QFile::encodeName(dir_->path()).constData(), 0555) == 0);
            SaverRun run = runSaver(saver, file, expected, content);
            if (!copyPossible) {
                QCOMPARE(run.outcome, QStringLiteral("CopyFailed"));
                QCOMPARE(readBytes(file), old);
                run = runSaver(saver, file, expected, content, true);
            }
            QCOMPARE(run.outcome, QStringLiteral("Saved"));
            QCOMPARE(run.way, QStringLiteral("InPlace"));
        }
        QCOMPARE(readBytes(file), edited);
        QCOMPARE(statusOf(file).st_ino, before.st_ino);
        QCOMPARE(statusOf(file).st_mode, before.st_mode);
        QCOMPARE(statusOf(file).st_uid, before.st_uid);
        if (kind == QLatin1String("hard link") || kind == QLatin1String("bind mount")) {
            QCOMPARE(readBytes(other), edited);
        } else if (kind == QLatin1String("symbolic link")) {
            QVERIFY(S_ISLNK(statusOf(file).st_mode));
            QCOMPARE(statusOf(other).st_ino, inode);
            QCOMPARE(readBytes(other), edited);
        }
        const QStringList copies = LocalFileSave::copiesOf(file);
        QCOMPARE(copies.size(), copyPossible ? 1 : 0);
        for (const QString& copy : copies) {
            QCOMPARE(readBytes(copy), old);
            QVERIFY(statusOf(copy).st_ino != inode);
        }
        QCOMPARE(strayFiles(file), kind == QLatin1String("hard link")       ? QStringList{"elsewhere.lsf"}
                                   : kind == QLatin1String("symbolic link") ? QStringList{"target.lsf"}
                                   : kind == QLatin1String("bind mount")    ? QStringList{"mounted.lsf"}
                                                                            : QStringList());
    }

    void whatTheSaveFindsOnTheDisk_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<int>("outcome");
        QTest::newRow("what was shown") << rules(2) << rules(2) << int(Outcome::Saved);
        QTest::newRow("a line added by hand") << rules(2) << rules(3) << int(Outcome::ChangedOnDisk);
        QTest::newRow("the same size, other bytes") << rules(2) << rules(2, 60, 1) << int(Outcome::ChangedOnDisk);
        QTest::newRow("removed meanwhile") << rules(2) << QByteArray() << int(Outcome::ChangedOnDisk);
        QTest::newRow("made meanwhile") << QByteArray() << rules(1) << int(Outcome::ChangedOnDisk);
    }

    // The file is read again under the lock: one that no longer holds what
    // the user edited is not written over, and the save says what it holds.
    void whatTheSaveFindsOnTheDisk()
    {
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, onDisk);
        QFETCH(int, outcome);
        if (!onDisk.isNull())
            QVERIFY(writeBytes(path(), onDisk));
        const LocalPolicyFile::Reading base = expected.isNull() ? LocalPolicyFile::Reading() : shown(expected);
        const LocalFileSave::Result result = LocalFileSave::save(path(), base, rules(5), at(0));
        QCOMPARE(int(result.outcome), outcome);
        if (result.outcome == Outcome::Saved) {
            QCOMPARE(readBytes(path()), rules(5));
            return;
        }
        QCOMPARE(readBytes(path()), onDisk.isNull() ? QByteArray("<missing>") : onDisk);
        QCOMPARE(result.current.exists, !onDisk.isNull());
        QCOMPARE(result.current.bytes, onDisk.isNull() ? QByteArray() : onDisk);
        QCOMPARE(LocalFileSave::copiesOf(path()), QStringList());
        QCOMPARE(strayFiles(path()), QStringList());
    }

    // Another save holding the directory: this one waits, then gives up
    // without writing; once the other ends, it goes through.
    void anotherSaveHoldsTheDirectory()
    {
        QVERIFY(writeBytes(path(), rules(2)));
        LocalFileSave::Options options = at(0);
        options.lockWaitMilliseconds = 50;
        {
            const SaveLock other(dir_->path(), std::chrono::milliseconds(0));
            QVERIFY(other.held());
            const LocalFileSave::Result result = LocalFileSave::save(path(), shown(rules(2)), rules(3), options);
            QCOMPARE(result.outcome, Outcome::Busy);
            QCOMPARE(readBytes(path()), rules(2));
            QCOMPARE(LocalFileSave::copiesOf(path()), QStringList());
        }
        QCOMPARE(LocalFileSave::save(path(), shown(rules(2)), rules(3), options).outcome, Outcome::Saved);
        QCOMPARE(readBytes(path()), rules(3));
    }

    // A copy of that name already there (two saves in one second) is kept
    // as it is: the save asks first, and without a copy it goes through.
    void aCopyNameTaken()
    {
        QVERIFY(writeBytes(path(), rules(2)));
        const QString taken = LocalPolicyFile::backupPath(path(), at(0).now);
        QVERIFY(writeBytes(taken, "earlier\n"));
        LocalFileSave::Result result = LocalFileSave::save(path(), shown(rules(2)), rules(3), at(0));
        QCOMPARE(result.outcome, Outcome::CopyFailed);
        QCOMPARE(result.copyPath, taken);
        QCOMPARE(readBytes(path()), rules(2));
        LocalFileSave::Options options = at(0);
        options.withoutCopy = true;
        result = LocalFileSave::save(path(), shown(rules(2)), rules(3), options);
        QCOMPARE(result.outcome, Outcome::Saved);
        QCOMPARE(readBytes(path()), rules(3));
        QCOMPARE(readBytes(taken), QByteArray("earlier\n"));
        QCOMPARE(LocalFileSave::copiesOf(path()), QStringList{taken});
    }

    void copiesKept_data()
    {
        QTest::addColumn<int>("kept");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("left");
        QTest::newRow("ten of eleven") << 10 << 11 << 10;
        QTest::newRow("fewer than kept") << 10 << 4 << 4;
        QTest::newRow("three") << 3 << 6 << 3;
        QTest::newRow("none") << 0 << 3 << 0;
        QTest::newRow("all") << -1 << 12 << 12;
    }

    // After each save the newest copies stay, the older ones go; a file of
    // another name that only looks like a copy stays too.
    void copiesKept()
    {
        QFETCH(int, kept);
        QFETCH(int, saves);
        QFETCH(int, left);
        QVERIFY(writeBytes(path(), rules(1)));
        const QString notACopy = path() + QStringLiteral(".old.mine");
        QVERIFY(writeBytes(notACopy, "mine\n"));
        for (int save = 0; save < saves; ++save) {
            const LocalFileSave::Result result =
                LocalFileSave::save(path(), shown(rules(save + 1)), rules(save + 2), at(save, kept));
            QCOMPARE(result.outcome, Outcome::Saved);
        }
        QCOMPARE(readBytes(path()), rules(saves + 1));
        const QStringList copies = LocalFileSave::copiesOf(path());
        QCOMPARE(copies.size(), left);
        for (int i = 0; i < copies.size(); ++i) {
            // Newest first: the one the last save made holds what it wrote over.
            const int save = saves - 1 - i;
            QCOMPARE(copies.at(i), LocalPolicyFile::backupPath(path(), at(save).now));
            QCOMPARE(readBytes(copies.at(i)), rules(save + 1));
        }
        QCOMPARE(readBytes(notACopy), QByteArray("mine\n"));
    }

    // What a save killed part way left (its new file, its copy's new file)
    // goes with the next save; files that only look alike stay.
    void whatAKilledSaveLeftGoes()
    {
        QVERIFY(writeBytes(path(), rules(1)));
        const QStringList left{".halvane.lsf.hvc-save-Ab12Cd", ".halvane.lsf.old.2026-12-01T09:00:00.hvc-save-x1Y2z3"};
        const QStringList kept{".halvane.lsf.notes", ".other.lsf.hvc-save-Ab12Cd", "halvane.lsf.hvc-save-Ab12Cd"};
        for (const QString& name : left + kept)
            QVERIFY(writeBytes(path(name), "x"));
        QCOMPARE(LocalFileSave::save(path(), shown(rules(1)), rules(2), at(0)).outcome, Outcome::Saved);
        for (const QString& name : left)
            QVERIFY2(!QFile::exists(path(name)), qPrintable(name));
        for (const QString& name : kept)
            QVERIFY2(QFile::exists(path(name)), qPrintable(name));
    }

    // A file of 75,000 rules, some 10 MB, is read whole; one cell changed,
    // every other line is written back byte for byte.
    void aLargeFileReadWholeAndSaved()
    {
        const QByteArray header = LocalScheduleFile::header();
        const QByteArray old = header + rules(75000, 135);
        QVERIFY(old.size() > 10 * 1000 * 1000);
        QVERIFY(writeBytes(path(), old));
        const LocalPolicyFile::Reading base = LocalScheduleFile::read(path());
        QVERIFY(base.complete);
        QVERIFY(!base.lossy);
        QCOMPARE(base.lines.size(), 75000);
        QList<LocalScheduleFile::Row> rows;
        rows.reserve(base.lines.size());
        for (int i = 0; i < base.lines.size(); ++i)
            rows.append({i, LocalScheduleFile::cells(base.lines.at(i))});
        rows[41234].cells[2] = QStringLiteral("7");
        const QByteArray content = LocalScheduleFile::content(base, rows);
        QCOMPARE(LocalFileSave::save(path(), base, content, at(0)).outcome, Outcome::Saved);

        const QList<QByteArray> before = old.split('\n');
        const QList<QByteArray> after = readBytes(path()).split('\n');
        QCOMPARE(after.size(), before.size());
        const int changed = header.count('\n') + 41234;
        for (int i = 0; i < before.size(); ++i) {
            if (i == changed)
                QCOMPARE(after.at(i), QByteArray(before.at(i)).replace("filesystem 0 5 ", "filesystem 0 7 "));
            else if (after.at(i) != before.at(i))
                QFAIL(qPrintable(QStringLiteral("line %1 changed: %2").arg(i + 1).arg(QString(after.at(i)))));
        }
    }

    // Readers by name, one reading all the time and one at each change
    // notification, while 200 saves write a shorter and a longer file in
    // turn: every read is one of the two whole.
    void readersDuringSaves()
    {
        const QByteArray shorter = rules(2000);
        const QByteArray longer = rules(2600);
        QVERIFY(writeBytes(path(), shorter));
        const int notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(notify >= 0);
        QVERIFY(::inotify_add_watch(notify, QFile::encodeName(dir_->path()).constData(),
                                    IN_MOVED_TO | IN_CLOSE_WRITE | IN_CREATE) >= 0);
        std::atomic<bool> saving{true};
        std::atomic<int> reads{0};
        std::atomic<int> notified{0};
        std::atomic<int> torn{0};
        const QString file = path();
        const auto check = [&](const QByteArray& bytes) {
            if (bytes != shorter && bytes != longer)
                ++torn;
            ++reads;
        };
        std::thread byName([&] {
            while (saving)
                check(readBytes(file));
        });
        std::thread byNotification([&] {
            char events[4096] __attribute__((aligned(__alignof__(struct inotify_event))));
            while (saving) {
                pollfd poller{notify, POLLIN, 0};
                if (::poll(&poller, 1, 20) <= 0)
                    continue;
                const ssize_t got = ::read(notify, events, sizeof events);
                for (ssize_t at = 0; at < got;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                    if (event->len > 0 && QByteArray(event->name) == "halvane.lsf") {
                        check(readBytes(file));
                        ++notified;
                    }
                    at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                }
            }
        });
        QByteArray now = shorter;
        for (int save = 0; save < 200; ++save) {
            const QByteArray next = save % 2 ? shorter : longer;
            // No copies: they would only fill the directory.
            LocalFileSave::Options options = at(save, 0);
            options.withoutCopy = true;
            const Outcome outcome = LocalFileSave::save(file, shown(now), next, options).outcome;
            if (outcome != Outcome::Saved) {
                saving = false;
                byName.join();
                byNotification.join();
                QFAIL("a save failed");
            }
            now = next;
        }
        saving = false;
        byName.join();
        byNotification.join();
        ::close(notify);
        QCOMPARE(torn.load(), 0);
        QVERIFY(reads > 200);
        QVERIFY(notified > 0);
        QCOMPARE(readBytes(file), now);
    }

    // Two managers saving the same file at once: one writes, whole; the
    // other finds the file changed and writes nothing.
    void twoSavesAtOnce()
    {
        const QByteArray old = rules(3000);
        QVERIFY(writeBytes(path(), old));
        QTemporaryDir inputs;
        const QString expected = inputs.filePath(QStringLiteral("expected"));
        const QString first = inputs.filePath(QStringLiteral("first"));
        const QString second = inputs.filePath(QStringLiteral("second"));
        QVERIFY(writeBytes(expected, old));
        QVERIFY(writeBytes(first, rules(3100)));
        QVERIFY(writeBytes(second, rules(2900, 70)));
        for (int round = 0; round < 10; ++round) {
            QVERIFY(writeBytes(path(), old));
            for (const QString& copy : LocalFileSave::copiesOf(path()))
                QVERIFY(QFile::remove(copy));
            QProcess one;
            QProcess two;
            one.start(saverProgram(), {path(), expected, first});
            two.start(saverProgram(), {path(), expected, second});
            QVERIFY(one.waitForFinished(60000) && two.waitForFinished(60000));
            const SaverRun a = parseSaver(one);
            const SaverRun b = parseSaver(two);
            const QStringList outcomes{a.outcome, b.outcome};
            QVERIFY2(outcomes.count(QStringLiteral("Saved")) == 1 &&
                         outcomes.contains(QStringLiteral("ChangedOnDisk")),
                     qPrintable(outcomes.join(QLatin1Char(' '))));
            const SaverRun& winner = a.outcome == QLatin1String("Saved") ? a : b;
            QCOMPARE(readBytes(path()), readBytes(a.outcome == QLatin1String("Saved") ? first : second));
            QCOMPARE(readBytes(winner.copy), old);
            QCOMPARE(strayFiles(path()), QStringList());
        }
    }

    void killedAtEachSystemCall_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("replaced") << "replaced";
        // Written in place, the file itself may be cut; its copy never is.
        QTest::newRow("in place, through a symbolic link") << "symbolic link";
    }

    // Killed at each write, sync, rename, truncation, link and removal of a
    // save: the file holds the old bytes or the new, each copy is the old
    // bytes whole, and the next save goes through and leaves nothing behind.
    void killedAtEachSystemCall()
    {
        QFETCH(QString, kind);
        if (QStandardPaths::findExecutable(QStringLiteral("strace")).isEmpty())
            QSKIP("strace is not installed");
        const QByteArray old = rules(40000 / killedFileShare);
        const QByteArray edited = rules(39990 / killedFileShare) + ruleLine(123456);
        QTemporaryDir inputs;
        const QString expected = inputs.filePath(QStringLiteral("expected"));
        const QString content = inputs.filePath(QStringLiteral("content"));
        QVERIFY(writeBytes(expected, old) && writeBytes(content, edited));
        const QString calls = QStringLiteral(
            "write,pwrite64,fsync,fdatasync,rename,renameat,renameat2,ftruncate,link,linkat,unlink,unlinkat,"
            "fchown,fchmod,fsetxattr,copy_file_range");
        const auto arrange = [&] {
            delete dir_;
            dir_ = new QTemporaryDir;
            if (kind == QLatin1String("symbolic link")) {
                writeBytes(path(QStringLiteral("target.lsf")), old);
                QFile::link(path(QStringLiteral("target.lsf")), path());
            } else {
                writeBytes(path(), old);
            }
        };

        // Which calls a save makes, and how many of each.
        arrange();
        const QString log = inputs.filePath(QStringLiteral("calls"));
        const SaverRun traced = runSaver({QStringLiteral("strace"), QStringLiteral("-f"), QStringLiteral("-qq"),
                                          QStringLiteral("-o"), log, QStringLiteral("-e"),
                                          QStringLiteral("trace=") + calls},
                                         path(), expected, content);
        QCOMPARE(traced.outcome, QStringLiteral("Saved"));
        QMap<QString, int> counts;
        static const QRegularExpression callName(QStringLiteral("^(?:\\d+\\s+)?(\\w+)\\("));
        for (const QString& line : QString::fromLocal8Bit(readBytes(log)).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = callName.match(line);
            if (match.hasMatch())
                ++counts[match.captured(1)];
        }
        QVERIFY2(counts.value(QStringLiteral("fsync")) > 0, qPrintable(QStringList(counts.keys()).join(' ')));
        QVERIFY(counts.value(QStringLiteral("rename")) + counts.value(QStringLiteral("renameat")) +
                    counts.value(QStringLiteral("renameat2")) >
                0);

        int kills = 0;
        for (auto call = counts.cbegin(); call != counts.cend(); ++call) {
            for (int when = 1; when <= call.value(); ++when) {
                arrange();
                const SaverRun run = runSaver({QStringLiteral("strace"), QStringLiteral("-f"),
                                               QStringLiteral("-qq"), QStringLiteral("-o"),
                                               QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                               QStringLiteral("inject=%1:signal=KILL:when=%2")
                                                   .arg(call.key())
                                                   .arg(when)},
                                              path(), expected, content);
                const QString where = QStringLiteral("%1 #%2").arg(call.key()).arg(when);
                kills += run.outcome.isEmpty() ? 1 : 0;
                const QByteArray now = readBytes(path());
                if (kind == QLatin1String("replaced"))
                    QVERIFY2(now == old || now == edited, qPrintable(where));
                for (const QString& copy : LocalFileSave::copiesOf(path()))
                    QVERIFY2(readBytes(copy) == old, qPrintable(where + QStringLiteral(": ") + copy));

                // The next save finds what it expects and cleans up.
                const QByteArray again = rules(5);
                const LocalFileSave::Result next =
                    LocalFileSave::save(path(), shown(now), again, at(3600));
                QVERIFY2(next.outcome == Outcome::Saved, qPrintable(where));
                QCOMPARE(readBytes(path()), again);
                QVERIFY2(strayFiles(path()) == (kind == QLatin1String("replaced") ? QStringList()
                                                                                  : QStringList{"target.lsf"}),
                         qPrintable(where + QStringLiteral(": ") + strayFiles(path()).join(' ')));
            }
        }
        QVERIFY2(kills > 5, qPrintable(QString::number(kills)));
    }

    // Killed at 100 moments picked at random over the time a save of a
    // 2.8 MB file takes: the file is the old bytes or the new, a copy is
    // whole or not there.
    void killedAtRandomMoments()
    {
        const QByteArray old = rules(40000 / killedFileShare, 70);
        const QByteArray edited = rules(39000 / killedFileShare, 72);
        QTemporaryDir inputs;
        const QString expected = inputs.filePath(QStringLiteral("expected"));
        const QString content = inputs.filePath(QStringLiteral("content"));
        QVERIFY(writeBytes(expected, old) && writeBytes(content, edited));

        // How long one save takes, start to end, to spread the kills over.
        QVERIFY(writeBytes(path(), old));
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(runSaver({}, path(), expected, content).outcome, QStringLiteral("Saved"));
        const qint64 span = qMax<qint64>(timer.nsecsElapsed() / 1000, 1000);

        QMap<QString, int> seen;
        for (int round = 0; round < 100; ++round) {
            delete dir_;
            dir_ = new QTemporaryDir;
            QVERIFY(writeBytes(path(), old));
            QProcess process;
            process.start(saverProgram(), {path(), expected, content});
            QVERIFY(process.waitForStarted());
            const qint64 delay = QRandomGenerator::global()->bounded(static_cast<int>(span + span / 5));
            std::this_thread::sleep_for(std::chrono::microseconds(delay));
            ::kill(static_cast<pid_t>(process.processId()), SIGKILL);
            QVERIFY(process.waitForFinished(60000));
            const QByteArray now = readBytes(path());
            QVERIFY2(now == old || now == edited, qPrintable(QStringLiteral("killed after %1 us").arg(delay)));
            for (const QString& copy : LocalFileSave::copiesOf(path()))
                QVERIFY2(readBytes(copy) == old, qPrintable(QStringLiteral("killed after %1 us").arg(delay)));
            ++seen[now == old ? QStringLiteral("old") : QStringLiteral("new")];
            const LocalFileSave::Result next = LocalFileSave::save(path(), shown(now), rules(1), at(3600));
            QCOMPARE(next.outcome, Outcome::Saved);
            QCOMPARE(strayFiles(path()), QStringList());
        }
        qInfo("after the kills the file held the old bytes %d times, the new %d times", seen.value("old"),
              seen.value("new"));
    }
};

QTEST_GUILESS_MAIN(TestLocalFileSave)
#include "tst_local_file_save.moc"
