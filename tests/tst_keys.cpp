// The client's key material: the master key derived from a password and
// stored for its owner alone, the openssl command lines of the signature key
// pair and the pair they make, and the key steps of the first-password
// dialog.

#include "BusyOperation.h"
#include "Dialog_Password_Generator.h"
#include "MasterKey.h"
#include "ModalDriver.h"
#include "OutputCapture.h"
#include "SignatureKeyPair.h"
#include "TestEnvironment.h"

#include "HvLogStream.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

int modeOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

struct Run
{
    int code = -1;
    QByteArray out;
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.code = process.exitCode();
    result.out = process.readAll();
    return result;
}

// The master key of `password` as openssl's own PBKDF2 makes it.
QByteArray opensslMasterKey(const QString& password)
{
    const QByteArray passwordHex = password.toUtf8().toHex();
    const Run kdf =
        run(QStringLiteral("/usr/bin/openssl"),
            {"kdf", "-keylen", "32", "-kdfopt", "digest:SHA256", "-kdfopt", "hexpass:" + passwordHex,
             "-kdfopt", "hexsalt:" + QByteArray("$1$m").toHex(), "-kdfopt", "iter:100000", "PBKDF2"});
    if (kdf.code != 0)
        return "openssl kdf failed: " + kdf.out;
    return QByteArray::fromHex(kdf.out.trimmed().replace(':', ""));
}

// A master key with neither a line feed nor a zero byte, one byte above
// 0x7f among them.
QByteArray plainKey()
{
    QByteArray key;
    for (int i = 0; i < 32; ++i)
        key.append(i == 20 ? char(0xff) : char('A' + i));
    return key;
}

QByteArray keyWith(std::initializer_list<std::pair<int, char>> bytes)
{
    QByteArray key = plainKey();
    for (const auto& [at, byte] : bytes)
        key[at] = byte;
    return key;
}

MasterKey::Bytes toBytes(const QByteArray& key)
{
    MasterKey::Bytes bytes{};
    std::copy_n(reinterpret_cast<const unsigned char*>(key.constData()), bytes.size(), bytes.begin());
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Fills the first-password dialog and presses Ok.
std::function<void(QWidget*)> answerGenerator(const QString& password, bool masterKey, bool keyPair)
{
    return [=](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(password);
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(password);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateMasterKey"))->setChecked(masterKey);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateDSKeys"))->setChecked(keyPair);
        // Clicked from the dialog's own event loop, so that the dialogs the
        // click opens are answered too.
        QTimer::singleShot(
            0,
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok),
            &QAbstractButton::click);
    };
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ModalDriver> driver;

    QString keys() const { return env->root() + QStringLiteral("/keys"); }
    QString masterKeyFile() const { return keys() + QStringLiteral("/master-key"); }
    QString secretKeyFile() const { return keys() + QStringLiteral("/secret-key.pem"); }
    QString publicKeyFile() const { return keys() + QStringLiteral("/public-key.pem"); }

    QStringList seenOf(const char* className) const
    {
        QStringList texts;
        for (const ModalDriver::Seen& seen : driver->seen())
            if (seen.className == QLatin1String(className))
                texts << seen.text;
        return texts;
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        QVERIFY(QDir().mkpath(keys()));
        QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/etc")));
        HvLogStream::read_config_ = true;
        driver = std::make_unique<ModalDriver>();
    }
    void cleanup()
    {
        driver.reset();
        env.reset();
    }

    void masterKeyMatchesOpensslDerivation_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "halvane";
        QTest::newRow("empty") << "";
        QTest::newRow("non-ASCII letters") << QStringLiteral("пароль ключ");
        QTest::newRow("longer than a block") << QString(100, QLatin1Char('p'));
    }
    void masterKeyMatchesOpensslDerivation()
    {
        QFETCH(QString, password);
        std::string error;
        QVERIFY(MasterKey::create(password.toStdString(), error));
        const QByteArray key = readFile(masterKeyFile());
        QCOMPARE(key.size(), 32);
        QCOMPARE(key, opensslMasterKey(password));
        QCOMPARE(modeOf(masterKeyFile()), 0600);
        // Nothing else is left in the key directory.
        QCOMPARE(QDir(keys()).entryList(QDir::Files | QDir::Hidden), QStringList{"master-key"});
    }

    void samePasswordSameKey()
    {
        std::string error;
        QVERIFY(MasterKey::create("halvane", error));
        const QByteArray first = readFile(masterKeyFile());
        QVERIFY(MasterKey::create("halvane", error));
        QCOMPARE(readFile(masterKeyFile()), first);
        QVERIFY(MasterKey::create("halvane2", error));
        QVERIFY(readFile(masterKeyFile()) != first);
    }

    void replacedKeyIsTheOwnersAlone()
    {
        QFile old(masterKeyFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an old key readable by everyone");
        old.close();
        QVERIFY(::chmod(QFile::encodeName(masterKeyFile()).constData(), 0644) == 0);
        std::string error;
        QVERIFY(MasterKey::create("halvane", error));
        QCOMPARE(readFile(masterKeyFile()), opensslMasterKey(QStringLiteral("halvane")));
        QCOMPARE(modeOf(masterKeyFile()), 0600);
    }

    void keyThatCannotBeWrittenIsReported()
    {
        QVERIFY(QDir(keys()).removeRecursively());
        std::string error;
        QVERIFY(!MasterKey::create("halvane", error));
        QCOMPARE(error, std::string("No such file or directory"));
    }

    // The pass phrase openssl takes from the key file: the bytes before the
    // first line feed or zero byte.
    void passPhrase_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("length");
        QTest::newRow("line feed first") << keyWith({{0, '\n'}}) << 0;
        QTest::newRow("zero byte first") << keyWith({{0, '\0'}}) << 0;
        QTest::newRow("zero byte at 3") << keyWith({{3, '\0'}}) << 3;
        QTest::newRow("line feed at 7") << keyWith({{7, '\n'}}) << 7;
        QTest::newRow("line feed at 8") << keyWith({{8, '\n'}}) << 8;
        QTest::newRow("zero byte before a line feed") << keyWith({{10, '\n'}, {5, '\0'}}) << 5;
        QTest::newRow("line feed before a zero byte") << keyWith({{9, '\n'}, {12, '\0'}}) << 9;
        QTest::newRow("zero byte last") << keyWith({{31, '\0'}}) << 31;
        QTest::newRow("neither") << plainKey() << 32;
        QTest::newRow("carriage return is kept") << keyWith({{2, '\r'}}) << 32;
        QTest::newRow("carriage return before a line feed") << keyWith({{6, '\r'}, {7, '\n'}}) << 7;
    }
    void passPhrase()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, length);
        QCOMPARE(key.size(), 32);
        QCOMPARE(int(MasterKey::passPhraseLength(toBytes(key))), length);
        QCOMPARE(MasterKey::protectsKeyPair(toBytes(key)), length >= 8);
    }

    // The same keys given to openssl the way the key pair command gives it
    // the master key: the private key it makes opens with exactly the pass
    // phrase above.
    void passPhraseAsOpensslReadsIt_data() { passPhrase_data(); }
    void passPhraseAsOpensslReadsIt()
    {
        QFETCH(QByteArray, key);
        QFETCH(int, length);
        const QString keyFile = env->root() + QStringLiteral("/key");
        const QString phraseFile = env->root() + QStringLiteral("/phrase");
        const QString pem = env->root() + QStringLiteral("/secret.pem");
        QVERIFY(writeFile(keyFile, key));
        const Run made = run(QStringLiteral("/usr/bin/openssl"),
                             {"genrsa", "-out", pem, "-aes256", "-passout", "file:" + keyFile, "1024"});
        if (key.startsWith('\0')) {
            // Nothing before the zero byte: openssl reads no pass phrase at
            // all and makes no key.
            QVERIFY(made.code != 0);
            return;
        }
        QVERIFY2(made.code == 0, made.out.constData());
        // A pass phrase file with a line feed after the expected bytes.
        QVERIFY(writeFile(phraseFile, key.left(length) + '\n'));
        const Run opened = run(QStringLiteral("/usr/bin/openssl"),
                               {"rsa", "-check", "-noout", "-in", pem, "-passin", "file:" + phraseFile});
        QVERIFY2(opened.code == 0, opened.out.constData());
        if (length > 0) {
            QVERIFY(writeFile(phraseFile, key.left(length - 1) + '\n'));
            const Run shorter = run(QStringLiteral("/usr/bin/openssl"),
                                    {"rsa", "-check", "-noout", "-in", pem, "-passin", "file:" + phraseFile});
            QVERIFY(shorter.code != 0);
        }
    }

    // The passwords the dialog tests use, with the pass phrases their master
    // keys leave.
    void passPhraseOfPasswords_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("length");
        QTest::newRow("halvane") << "halvane" << 32;
        QTest::newRow("new") << "new" << 32;
        // Key 4532557e 0a...: four bytes before a line feed.
        QTest::newRow("pw16") << "pw16" << 4;
        // Key 0ad183a7...: a line feed first, an empty pass phrase.
        QTest::newRow("pw520") << "pw520" << 0;
        // Key 00e52a43...: a zero byte first, openssl reads no pass phrase.
        QTest::newRow("pw639") << "pw639" << 0;
    }
    void passPhraseOfPasswords()
    {
        QFETCH(QString, password);
        QFETCH(int, length);
        MasterKey::Bytes key{};
        QVERIFY(MasterKey::derive(password.toStdString(), key));
        QCOMPARE(int(MasterKey::passPhraseLength(key)), length);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(key.data()), int(key.size())),
                 opensslMasterKey(password));
    }

    void commandLines()
    {
        const std::string k = keys().toStdString();
        QCOMPARE(SignatureKeyPair::secretKeyCommand("/var/log/syslog"),
                 "/usr/bin/openssl genrsa -out " + k + "/secret-key.pem -aes256 -passout file:" + k +
                     "/master-key  -rand /var/log/syslog 4096");
        QCOMPARE(SignatureKeyPair::publicKeyCommand(),
                 "/usr/bin/openssl rsa -in " + k + "/secret-key.pem -pubout -out " + k +
                     "/public-key.pem  -passin file:" + k + "/master-key");
    }

    // The predicate says which logs this user may read; the login records
    // are named without asking.
    void entropyFile_data()
    {
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("syslog first")
            << QStringList{"/var/log/syslog", "/var/log/messages"} << "/var/log/syslog";
        QTest::newRow("syslog only") << QStringList{"/var/log/syslog"} << "/var/log/syslog";
        QTest::newRow("syslog for administrators only, messages readable")
            << QStringList{"/var/log/messages"} << "/var/log/messages";
        QTest::newRow("neither readable") << QStringList() << "/var/log/wtmp";
    }
    void entropyFile()
    {
        QFETCH(QStringList, readable);
        QFETCH(QString, chosen);
        QStringList asked;
        const std::string file = SignatureKeyPair::entropyFile([&](const std::string& path) {
            asked << QString::fromStdString(path);
            return readable.contains(QString::fromStdString(path));
        });
        QCOMPARE(QString::fromStdString(file), chosen);
        QVERIFY(!asked.contains(QStringLiteral("/var/log/wtmp")));
        QCOMPARE(asked.first(), QStringLiteral("/var/log/syslog"));
    }

    // The check the entropy file is chosen by, on real files.
    void readableFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("readable");
        QTest::newRow("readable by all") << true << 0644 << true;
        QTest::newRow("owner only") << true << 0600 << true;
        QTest::newRow("no rights at all") << true << 0000 << false;
        QTest::newRow("missing") << false << 0 << false;
    }
    void readableFile()
    {
        QFETCH(bool, exists);
        QFETCH(int, mode);
        QFETCH(bool, readable);
        // Root reads every file whatever its mode.
        if (exists && !readable && ::geteuid() == 0)
            QSKIP("running as root, which may read any file");
        const QString path = env->root() + QStringLiteral("/entropy-") + QTest::currentDataTag();
        if (exists) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Jan  1 00:00:00 host kernel: booted\n");
            file.close();
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        }
        QCOMPARE(SignatureKeyPair::readable(path.toStdString()), readable);
    }

    void keyPairWithOpenssl()
    {
        std::string error;
        QVERIFY(MasterKey::create("halvane", error));
        const QByteArray key = readFile(masterKeyFile());
        // openssl reads the pass phrase up to the first line end.
        QVERIFY(!key.left(8).contains('\n') && !key.left(8).contains('\0'));

        OutputCapture capture;
        QCOMPARE(int(SignatureKeyPair::create()), int(SignatureKeyPair::Result::Created));
        const QStringList log = capture.logMessages();
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.first(), QStringLiteral("Info: Execute OS command: ") +
                                  QString::fromStdString(
                                      SignatureKeyPair::secretKeyCommand(SignatureKeyPair::entropyFile())) +
                                  QStringLiteral(" 2>&1"));
        QVERIFY(log.contains(QStringLiteral("Info: Execute OS command: ") +
                             QString::fromStdString(SignatureKeyPair::publicKeyCommand()) +
                             QStringLiteral(" 2>&1")));

        QVERIFY(readFile(secretKeyFile()).startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
        const Run check =
            run(QStringLiteral("/usr/bin/openssl"),
                {"rsa", "-check", "-noout", "-in", secretKeyFile(), "-passin", "file:" + masterKeyFile()});
        QCOMPARE(check.code, 0);
        QVERIFY2(check.out.contains("RSA key ok"), check.out.constData());
        const Run size =
            run(QStringLiteral("/usr/bin/openssl"),
                {"rsa", "-text", "-noout", "-in", secretKeyFile(), "-passin", "file:" + masterKeyFile()});
        QVERIFY2(size.out.contains("4096 bit"), size.out.left(200).constData());
        const Run wrong = run(QStringLiteral("/usr/bin/openssl"),
                              {"rsa", "-check", "-noout", "-in", secretKeyFile(), "-passin", "pass:halvane"});
        QVERIFY(wrong.code != 0);
        const Run publicKey =
            run(QStringLiteral("/usr/bin/openssl"),
                {"rsa", "-in", secretKeyFile(), "-pubout", "-passin", "file:" + masterKeyFile()});
        QCOMPARE(publicKey.out.mid(publicKey.out.indexOf("-----BEGIN")), readFile(publicKeyFile()));
    }

    void keyPairWithoutMasterKey()
    {
        OutputCapture capture;
        QCOMPARE(int(SignatureKeyPair::create()), int(SignatureKeyPair::Result::SecretKeyFailed));
        QVERIFY(!QFile::exists(secretKeyFile()));
        QVERIFY(!QFile::exists(publicKeyFile()));
    }

    // While the work runs the windows keep handling events (here a timer)
    // under a wait cursor; the work ends only once the window has answered.
    void busyWorkKeepsTheWindowAlive()
    {
        std::promise<Qt::CursorShape> seen;
        std::future<Qt::CursorShape> cursor = seen.get_future();
        QTimer::singleShot(0, [&seen]() {
            const QCursor* current = QApplication::overrideCursor();
            seen.set_value(current ? current->shape() : Qt::ArrowCursor);
        });
        bool answered = false;
        BusyOperation::run([&cursor, &answered]() {
            answered = cursor.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        });
        QVERIFY(answered);
        QCOMPARE(cursor.get(), Qt::WaitCursor);
        QVERIFY(!QApplication::overrideCursor());
    }

    void generatorEnablesOk_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("same text") << "secret"
                                   << "secret" << true;
        QTest::newRow("different") << "secret"
                                   << "secreT" << false;
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("first only") << "secret"
                                    << "" << false;
        QTest::newRow("trailing space counts") << "secret "
                                               << "secret" << false;
        QTest::newRow("one space each") << " "
                                        << " " << true;
    }
    void generatorEnablesOk()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, enabled);
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        auto* line1 = dialog.findChild<QLineEdit*>(QStringLiteral("linePassword1"));
        auto* line2 = dialog.findChild<QLineEdit*>(QStringLiteral("linePassword2"));
        QVERIFY(!box->isEnabled());
        // In either order of typing.
        line1->setText(first);
        line2->setText(second);
        QCOMPARE(box->isEnabled(), enabled);
        line1->clear();
        line2->clear();
        QVERIFY(!box->isEnabled());
        line2->setText(second);
        line1->setText(first);
        QCOMPARE(box->isEnabled(), enabled);
        // Changing one field afterwards disables it again.
        line2->setText(second + QStringLiteral("x"));
        QVERIFY(!box->isEnabled());
    }

    void generatorShowsPasswords()
    {
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        auto* show = dialog.findChild<QCheckBox*>(QStringLiteral("checkShowPassword"));
        auto* line1 = dialog.findChild<QLineEdit*>(QStringLiteral("linePassword1"));
        auto* line2 = dialog.findChild<QLineEdit*>(QStringLiteral("linePassword2"));
        QCOMPARE(line1->echoMode(), QLineEdit::Password);
        show->setChecked(true);
        QCOMPARE(line1->echoMode(), QLineEdit::Normal);
        QCOMPARE(line2->echoMode(), QLineEdit::Normal);
        show->setChecked(false);
        QCOMPARE(line1->echoMode(), QLineEdit::Password);
        QCOMPARE(line2->echoMode(), QLineEdit::Password);
    }

    void generatorOverwriteQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("no keeps the old key") << "Cancel" << false;
        QTest::newRow("yes makes a new one") << "OK" << true;
    }
    void generatorOverwriteQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QFile old(masterKeyFile());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old key");
        old.close();

        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        driver->handleNext(answerGenerator(QStringLiteral("halvane"), true, false));
        driver->answer(answer);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(hash, QStringLiteral("$1$mzq7fhal$") + hash.mid(12));
        QCOMPARE(hash.size(), 34);
        QCOMPARE(seenOf("DialogYesNo"),
                 QStringList{"There is old master key. Do you want to drop it and create new master key?"});
        QCOMPARE(readFile(masterKeyFile()),
                 replaced ? opensslMasterKey(QStringLiteral("halvane")) : QByteArray("old key"));
        QCOMPARE(seenOf("Error_Dialog"), QStringList());
    }

    void generatorKeyPairWithoutMasterKey()
    {
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        driver->handleNext(answerGenerator(QStringLiteral("halvane"), false, true));
        OutputCapture capture;
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(seenOf("Error_Dialog"), QStringList{"Can't create new secret key"});
        QCOMPARE(hash.size(), 34);
        QVERIFY(!QFile::exists(secretKeyFile()));
    }

    // With a key pair asked for, a password whose master key leaves openssl
    // too short a pass phrase is refused while the dialog stays open with
    // what was typed; without one, any password goes.
    void generatorJudgesPasswordForKeyPair_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("masterKey");
        QTest::addColumn<bool>("keyPair");
        QTest::addColumn<bool>("refused");
        QTest::newRow("four bytes, both keys") << "pw16" << true << true << true;
        QTest::newRow("empty pass phrase, key pair only") << "pw520" << false << true << true;
        QTest::newRow("unreadable pass phrase, both keys") << "pw639" << true << true << true;
        QTest::newRow("four bytes, master key only") << "pw16" << true << false << false;
        QTest::newRow("empty pass phrase, no keys") << "pw520" << false << false << false;
    }
    void generatorJudgesPasswordForKeyPair()
    {
        QFETCH(QString, password);
        QFETCH(bool, masterKey);
        QFETCH(bool, keyPair);
        QFETCH(bool, refused);
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        driver->handleNext(answerGenerator(password, masterKey, keyPair));
        QStringList fieldsAfterRefusal;
        bool boxesKept = false;
        if (refused) {
            driver->answer(QStringLiteral("Close"));
            // Back in the dialog: look, then give up.
            driver->handleNext([&](QWidget* w) {
                fieldsAfterRefusal << w->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->text()
                                   << w->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->text();
                boxesKept =
                    w->findChild<QCheckBox*>(QStringLiteral("checkCreateMasterKey"))->isChecked() ==
                        masterKey &&
                    w->findChild<QCheckBox*>(QStringLiteral("checkCreateDSKeys"))->isChecked() == keyPair;
                w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Cancel)
                    ->click();
            });
        }
        QCOMPARE(dialog.exec(), int(refused ? QDialog::Rejected : QDialog::Accepted));
        if (refused) {
            QCOMPARE(seenOf("Error_Dialog"), QStringList{"This password cannot protect a digital signature "
                                                         "key pair. Please choose another password."});
            QCOMPARE(seenOf("Dialog_Password_Generator").size(), 2);
            QCOMPARE(fieldsAfterRefusal, (QStringList{password, password}));
            QVERIFY(boxesKept);
            QCOMPARE(hash, QString());
            QCOMPARE(QDir(keys()).entryList(QDir::Files | QDir::Hidden), QStringList());
        } else {
            QCOMPARE(seenOf("Error_Dialog"), QStringList());
            QCOMPARE(hash.size(), 34);
            QCOMPARE(readFile(masterKeyFile()),
                     masterKey ? opensslMasterKey(password) : QByteArray("<missing>"));
        }
    }

    void generatorMasterKeyThatCannotBeWritten()
    {
        QVERIFY(QDir(keys()).removeRecursively());
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        driver->handleNext(answerGenerator(QStringLiteral("halvane"), true, false));
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(seenOf("Error_Dialog"), QStringList{"Can't write master key: No such file or directory"});
        // The password is still set.
        QCOMPARE(hash.size(), 34);
    }

    void generatorCancelLeavesNothing()
    {
        QString hash;
        Dialog_Password_Generator dialog(nullptr, &hash);
        driver->handleNext([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(QStringLiteral("halvane"));
            w->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(QStringLiteral("halvane"));
            w->findChild<QCheckBox*>(QStringLiteral("checkCreateMasterKey"))->setChecked(true);
            w->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Cancel)
                ->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(hash, QString());
        QVERIFY(!QFile::exists(masterKeyFile()));
        // The window's close button is the same.
        Dialog_Password_Generator again(nullptr, &hash);
        driver->handleNext([](QWidget* w) {
            w->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(QStringLiteral("halvane"));
            w->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(QStringLiteral("halvane"));
            w->close();
        });
        QCOMPARE(again.exec(), int(QDialog::Rejected));
        QCOMPARE(hash, QString());
    }
};

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
