// The client password at start-up (the presence check and the first
// password) and the change-password dialog with its attempt limit, against
// the stand-in service: what the service receives and what the user is told.

#include "ClientPassword.h"
#include "ExchangeLockHolder.h"
#include "HvLogStream.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "OutputCapture.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <sys/stat.h>

using hvsim::Fault;
using hvsim::ServiceSimulator;

namespace {

const QString sendFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to send message to client's process");
const QString receiveFailure = QStringLiteral(
    "It looks like Halvane client process doesn's work now. Unable to recieve message from client's process");
const QString limitText =
    QStringLiteral("You can`t change current password: incorrect password limit exceeded");
const QString newPasswordText =
    QStringLiteral("You inputed incorrect value for a new password. Current password can`t be changed");

const QString keyPairRefusal = QStringLiteral(
    "This password cannot protect a digital signature key pair. Please choose another password.");

// The master key of "halvane", as openssl's own PBKDF2 gives it.
const QByteArray halvaneKey("f5ad40431323f36dbaa81b78aebceb4a52fb26d2292c71db3dd80ce77642803f");

QString chancesText(int remaining)
{
    return QStringLiteral(
               "You inputed current password incorrectly. Current password can`t be changed. You have "
               "only %1 more chance(s) to input correct password")
        .arg(remaining);
}

std::string hashOf(const std::string& password)
{
    return ClientPassword::hash(password).value_or("<no hash>");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void clickButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!box || !box->button(which)) {
        qWarning("no such button in %s", dialog->metaObject()->className());
        dialog->close();
        return;
    }
    // Clicked from the dialog's own event loop, so that the dialogs the click
    // opens are answered too.
    QTimer::singleShot(0, box->button(which), &QAbstractButton::click);
}

// Types into the first-password dialog and presses Ok.
std::function<void(QWidget*)> firstPassword(const QString& password, bool masterKey = false,
                                            bool keyPair = false)
{
    return [=](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(password);
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(password);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateMasterKey"))->setChecked(masterKey);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateDSKeys"))->setChecked(keyPair);
        clickButton(dialog, QDialogButtonBox::Ok);
    };
}

// Types into the change-password dialog and presses Ok.
std::function<void(QWidget*)> change(const QString& current, const QString& first, const QString& second,
                                     bool masterKey = false, bool keyPair = false)
{
    return [=](QWidget* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineOldPassword"))->setText(current);
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(first);
        dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(second);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateMasterKey"))->setChecked(masterKey);
        dialog->findChild<QCheckBox*>(QStringLiteral("checkCreateDSKeys"))->setChecked(keyPair);
        clickButton(dialog, QDialogButtonBox::Ok);
    };
}

std::function<void(QWidget*)> cancel()
{
    return [](QWidget* dialog) { clickButton(dialog, QDialogButtonBox::Cancel); };
}

int modeOf(const QString& path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

} // namespace

class TestPasswords : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ServiceSimulator> service;
    std::unique_ptr<ModalDriver> driver;

    QString keys() const { return env->root() + QStringLiteral("/keys"); }

    void startService(const hvsim::Scenario& scenario)
    {
        service = std::make_unique<ServiceSimulator>(scenario);
        QVERIFY2(service->start(), service->errorText().c_str());
    }

    hvsim::Scenario withoutPassword() const
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.passwordHash.reset();
        return scenario;
    }

    hvsim::Scenario withPassword(const std::string& password) const
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.passwordHash = hashOf(password);
        return scenario;
    }

    QStringList seenOf(const char* className) const
    {
        QStringList texts;
        for (const ModalDriver::Seen& seen : driver->seen())
            if (seen.className == QLatin1String(className))
                texts << seen.text;
        return texts;
    }

    QStringList requestTexts() const
    {
        QStringList list;
        for (const std::string& r : service->requestTexts())
            list << QString::fromStdString(r);
        return list;
    }

    // The password exchanges as the service received them (the window's
    // refresh goes on around them), each marked when the greeting of its
    // own turn at the lock did not come right before it.
    QStringList passwordRequests() const
    {
        QStringList sent;
        const std::vector<hvsim::RecordedRequest> requests = service->requests();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const std::string& message = requests[i].message;
            if (message.rfind("CLIENT PASSWORD:", 0) != 0 && message.rfind("SET NEW CLIENT PASSWORD:", 0) != 0)
                continue;
            const bool greeted = i > 0 && requests[i - 1].message.rfind("HELLO:", 0) == 0;
            sent << (greeted ? QString() : QStringLiteral("(not greeted) ")) + QString::fromStdString(message);
        }
        return sent;
    }

    int requestsStartingWith(const char* prefix) const
    {
        int count = 0;
        for (const std::string& r : service->requestTexts())
            count += r.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }

    QStringList keyFiles() const { return QDir(keys()).entryList(QDir::Files | QDir::Hidden); }

    // The password fields of either dialog, as they stand.
    static QStringList fieldsOf(QWidget* dialog)
    {
        QStringList texts;
        for (const char* name : {"lineOldPassword", "linePassword1", "linePassword2"})
            if (auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name)))
                texts << line->text();
        return texts;
    }

    static void openChangePassword(MainWindow& w)
    {
        w.findChild<QAction*>(QStringLiteral("actionChange_password"))->trigger();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        QVERIFY(QDir().mkpath(env->root() + QStringLiteral("/etc")));
        HvLogStream::read_config_ = true;
        driver = std::make_unique<ModalDriver>();
    }
    void cleanup()
    {
        driver.reset();
        service.reset();
        env.reset();
    }

    // ------------------------------------------------------------ start-up

    void firstPasswordAccepted()
    {
        startService(withoutPassword());
        driver->handleNext(firstPassword(QStringLiteral("first secret")));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(
            seenOf("Dialog_Password_Generator"),
            QStringList{"Please specify the password for operations with Halvane server for this client"});
        QCOMPARE(seenOf("DialogInfo"), QStringList{"SERVER SET FIRST TIME PASSWORD SUCCESSFULLY"});
        QCOMPARE(service->passwordHash().value_or(""), hashOf("first secret"));

        const std::vector<hvsim::RecordedRequest> requests = service->requests();
        QVERIFY(requests.size() >= 6);
        QCOMPARE(requests[3].message, std::string("DOES SERVER HAVE CLIENT PASSWORD?"));
        QCOMPARE(requests[4].message, "CLIENT FIRST TIME PASSWORD:" + hashOf("first secret"));
        QCOMPARE(requests[5].text(), std::string("GET MODULE LIST"));
        // No keys were asked for.
        QVERIFY(!QFile::exists(keys() + QStringLiteral("/master-key")));
    }

    void firstPasswordWithKeys()
    {
        QVERIFY(QDir().mkpath(keys()));
        startService(withoutPassword());
        driver->handleNext(firstPassword(QStringLiteral("halvane"), true, true));
        OutputCapture capture;
        {
            MainWindow w;
            QCOMPARE(w.startup_exit_code(), 0);
        }
        QCOMPARE(seenOf("Error_Dialog"), QStringList());
        QCOMPARE(seenOf("DialogInfo"), QStringList{"SERVER SET FIRST TIME PASSWORD SUCCESSFULLY"});

        const QString masterKey = keys() + QStringLiteral("/master-key");
        const QByteArray key = readFile(masterKey);
        QCOMPARE(key.size(), 32);
        QCOMPARE(modeOf(masterKey), 0600);
        // The derivation of "halvane", as openssl's own PBKDF2 gives it.
        QCOMPARE(key.toHex(), halvaneKey);

        QProcess check;
        check.setProcessChannelMode(QProcess::MergedChannels);
        check.start(
            QStringLiteral("/usr/bin/openssl"),
            {"rsa", "-check", "-noout", "-in", keys() + "/secret-key.pem", "-passin", "file:" + masterKey});
        QVERIFY(check.waitForFinished(60000));
        QCOMPARE(check.exitCode(), 0);
        QVERIFY(
            readFile(keys() + QStringLiteral("/public-key.pem")).startsWith("-----BEGIN PUBLIC KEY-----"));

        // Neither the password nor its hash reaches the log or the terminal.
        for (const std::string& text : {capture.out(), capture.err()}) {
            QVERIFY(text.find("halvane") == std::string::npos);
            QVERIFY(text.find(hashOf("halvane")) == std::string::npos);
            QVERIFY(text.find(hashOf("halvane").substr(12)) == std::string::npos);
        }
        QVERIFY(QString::fromStdString(capture.out())
                    .contains(QLatin1String("Execute OS command: /usr/bin/openssl genrsa")));
    }

    void firstPasswordCancelled_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window closed") << 2;
    }
    void firstPasswordCancelled()
    {
        QFETCH(int, how);
        startService(withoutPassword());
        driver->handleNext([how](QWidget* dialog) {
            // The buttons wait for two equal passwords, Cancel included.
            dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(QStringLiteral("first"));
            dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(QStringLiteral("first"));
            if (how == 0)
                clickButton(dialog, QDialogButtonBox::Cancel);
            else if (how == 1)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 1);
        QCOMPARE(seenOf("DialogInfo"), QStringList{"You must provide password to start work"});
        QCOMPARE(requestsStartingWith("CLIENT FIRST TIME PASSWORD:"), 0);
        QVERIFY(!service->passwordHash());
    }

    void firstPasswordRefused_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("refusal") << "EMPTY CLIENT PASSWORD. FIRST TIME PASSWORD NOT SET";
        QTest::newRow("success text with more after it") << "SERVER SET FIRST TIME PASSWORD SUCCESSFULLY.";
    }
    void firstPasswordRefused()
    {
        QFETCH(QString, reply);
        startService(withoutPassword());
        service->setFault("CLIENT FIRST TIME PASSWORD:", Fault::reply(reply.toStdString()));
        driver->handleNext(firstPassword(QStringLiteral("first")));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 1);
        QCOMPARE(seenOf("DialogInfo"), QStringList{reply});
    }

    // The replies are compared by their beginnings.
    void presenceRepliesWithMoreAfterThem_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("asked");
        QTest::newRow("has, with more") << "SERVER HAS CLIENT PASSWORD SINCE 2026" << false;
        QTest::newRow("hasn't, with more") << "SERVER HASN'T CLIENT PASSWORD YET" << true;
    }
    void presenceRepliesWithMoreAfterThem()
    {
        QFETCH(QString, reply);
        QFETCH(bool, asked);
        startService(withoutPassword());
        service->setFault("DOES SERVER HAVE CLIENT PASSWORD?", Fault::reply(reply.toStdString()));
        if (asked)
            driver->handleNext(firstPassword(QStringLiteral("first")));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 0);
        QCOMPARE(seenOf("Dialog_Password_Generator").size(), asked ? 1 : 0);
        QCOMPARE(requestsStartingWith("CLIENT FIRST TIME PASSWORD:"), asked ? 1 : 0);
    }

    void presenceCheckFailures_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("className");
        QTest::newRow("unexpected reply") << 0 << "Wrong server response: MAYBE"
                                          << "DialogInfo";
        QTest::newRow("no reply") << 1 << receiveFailure << "Error_Dialog";
    }
    void presenceCheckFailures()
    {
        QFETCH(int, kind);
        QFETCH(QString, dialog);
        QFETCH(QString, className);
        startService(withoutPassword());
        service->setFault("DOES SERVER HAVE CLIENT PASSWORD?",
                          kind == 0 ? Fault::reply("MAYBE") : Fault::noReply(1));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 1);
        QCOMPARE(driver->seen().size(), 1);
        QCOMPARE(driver->seen()[0].className, className);
        QCOMPARE(driver->seen()[0].text, dialog);
        QCOMPARE(requestsStartingWith("CLIENT FIRST TIME PASSWORD:"), 0);
    }

    void firstPasswordTransportFailure()
    {
        startService(withoutPassword());
        service->setFault("CLIENT FIRST TIME PASSWORD:", Fault::noReply(1));
        driver->handleNext(firstPassword(QStringLiteral("first")));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 1);
        QCOMPARE(seenOf("Error_Dialog"), QStringList{receiveFailure});
        QCOMPARE(seenOf("DialogInfo"), QStringList());
    }

    // The whole manager, as a process: refusing to set a password ends it
    // with code 1.
    void refusedFirstPasswordEndsTheProcess()
    {
        startService(withoutPassword());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HVC_TEST_ROOT"), env->root());
        environment.insert(QStringLiteral("HVC_TEST_SUFFIX"), env->suffix());
        environment.insert(QStringLiteral("HVC_TEST_DEADLINE"), QString::number(env->deadline()));
        // No answers: the first-password dialog is dismissed (its buttons wait
        // for a password), then the information is closed.
        environment.insert(QStringLiteral("HOME"), env->home());
        process.setProcessEnvironment(environment);
        process.start(TestEnvironment::buildDir() + QStringLiteral("/tests/hvc-under-test"), QStringList());
        QVERIFY(process.waitForFinished(30000));
        QCOMPARE(process.exitCode(), 1);
        QStringList dialogs;
        for (const QString& line :
             QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String("dialog: ")))
                dialogs << line.mid(8);
        QCOMPARE(
            dialogs,
            (QStringList{
                "Dialog_Password_Generator|First time password generator|Please specify the password for "
                "operations with Halvane server for this client",
                "DialogInfo|Information|You must provide password to start work"}));
    }

    // Passwords whose master key leaves openssl too short a pass phrase (see
    // tst_keys: "pw16" four bytes, "pw520" none): with a key pair asked for,
    // the user is told before anything is sent or written, and chooses
    // another.
    void firstPasswordThatCannotProtectKeyPair_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("four-byte pass phrase") << "pw16";
        QTest::newRow("empty pass phrase") << "pw520";
    }
    void firstPasswordThatCannotProtectKeyPair()
    {
        QFETCH(QString, password);
        QVERIFY(QDir().mkpath(keys()));
        startService(withoutPassword());
        driver->handleNext(firstPassword(password, true, true));
        driver->answer(QStringLiteral("Close"));
        QStringList requestsAtRefusal;
        QStringList filesAtRefusal;
        QStringList fieldsAtRefusal;
        driver->handleNext([&](QWidget* dialog) {
            requestsAtRefusal = requestTexts();
            filesAtRefusal = keyFiles();
            fieldsAtRefusal = fieldsOf(dialog);
            firstPassword(QStringLiteral("halvane"), true, true)(dialog);
        });
        OutputCapture capture;
        {
            MainWindow w;
            QCOMPARE(w.startup_exit_code(), 0);
        }
        QCOMPARE(seenOf("Error_Dialog"), QStringList{keyPairRefusal});
        QCOMPARE(seenOf("Dialog_Password_Generator").size(), 2);
        QVERIFY(!requestsAtRefusal.isEmpty());
        QCOMPARE(requestsAtRefusal.last(), QStringLiteral("DOES SERVER HAVE CLIENT PASSWORD?"));
        QCOMPARE(filesAtRefusal, QStringList());
        QCOMPARE(fieldsAtRefusal, (QStringList{password, password}));

        // The second password went through as usual.
        QCOMPARE(requestsStartingWith("CLIENT FIRST TIME PASSWORD:"), 1);
        QCOMPARE(service->requests()[4].message, "CLIENT FIRST TIME PASSWORD:" + hashOf("halvane"));
        QCOMPARE(service->passwordHash().value_or(""), hashOf("halvane"));
        QCOMPARE(seenOf("DialogInfo"), QStringList{"SERVER SET FIRST TIME PASSWORD SUCCESSFULLY"});
        QCOMPARE(readFile(keys() + QStringLiteral("/master-key")).toHex(), halvaneKey);
        QVERIFY(readFile(keys() + QStringLiteral("/secret-key.pem"))
                    .startsWith("-----BEGIN ENCRYPTED PRIVATE KEY"));
    }

    // Giving up after the refusal is a cancelled first password.
    void firstPasswordRefusedThenCancelled()
    {
        QVERIFY(QDir().mkpath(keys()));
        startService(withoutPassword());
        driver->handleNext(firstPassword(QStringLiteral("pw16"), false, true));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 1);
        QCOMPARE(seenOf("Error_Dialog"), QStringList{keyPairRefusal});
        QCOMPARE(seenOf("DialogInfo"), QStringList{"You must provide password to start work"});
        QCOMPARE(requestsStartingWith("CLIENT FIRST TIME PASSWORD:"), 0);
        QVERIFY(!service->passwordHash());
        QCOMPARE(keyFiles(), QStringList());
    }

    // ----------------------------------------------------- change password

    void wrongPasswordsUseUpTheChances()
    {
        startService(withPassword("current"));
        MainWindow w;
        QCOMPARE(w.startup_exit_code(), 0);
        driver->clear();
        service->clearRequests();
        for (const char* wrong : {"wrong 1", "wrong 2", "wrong 3"}) {
            driver->handleNext(
                change(QString::fromLatin1(wrong), QStringLiteral("new"), QStringLiteral("new")));
            driver->answer(QStringLiteral("Close"));
        }
        // At the limit even the right password is refused, and nothing is sent.
        driver->handleNext(change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        openChangePassword(w);

        QCOMPARE(seenOf("Error_Dialog"), (QStringList{chancesText(2), chancesText(1), limitText, limitText}));
        QCOMPARE(requestsStartingWith("CLIENT PASSWORD:"), 3);
        QCOMPARE(requestsStartingWith("SET NEW CLIENT PASSWORD:"), 0);
        QCOMPARE(passwordRequests().value(0), QString::fromStdString("CLIENT PASSWORD:" + hashOf("wrong 1")));

        // Closing and opening the dialog again does not clear the count. (A
        // fresh driver: the dialog is the same object as before.)
        driver = std::make_unique<ModalDriver>();
        service->clearRequests();
        driver->handleNext(change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), QStringList{limitText});
        QCOMPARE(passwordRequests(), QStringList());
        QCOMPARE(service->passwordHash().value_or(""), hashOf("current"));
    }

    void rightPasswordAfterTwoWrongOnes()
    {
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->clearRequests();
        driver->handleNext(change(QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(change(QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new")));
        openChangePassword(w);

        QCOMPARE(seenOf("Error_Dialog"), (QStringList{chancesText(2), chancesText(1)}));
        QCOMPARE(seenOf("DialogInfo"), QStringList{"CLIENT PASSWORD CHANGED SUCCESSFULLY"});
        QCOMPARE(service->passwordHash().value_or(""), hashOf("new"));
        const QStringList sent = passwordRequests();
        QCOMPARE(sent.mid(sent.size() - 2),
                 (QStringList{QString::fromStdString("CLIENT PASSWORD:" + hashOf("current")),
                              QString::fromStdString("SET NEW CLIENT PASSWORD:" + hashOf("current") +
                                                     ":PWD_SEPARATE:" + hashOf("new"))}));
    }

    void mismatchedNewPasswordsAreNotCounted()
    {
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        for (int i = 0; i < 3; ++i) {
            driver->handleNext(
                change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("New")));
            driver->answer(QStringLiteral("Close"));
        }
        driver->handleNext(change(QStringLiteral("current"), QString(), QString()));
        driver->answer(QStringLiteral("Close"));
        // The current password is checked before the new ones, and counted.
        driver->handleNext(change(QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("New")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), (QStringList{newPasswordText, newPasswordText, newPasswordText,
                                                      newPasswordText, chancesText(2)}));
        QCOMPARE(requestsStartingWith("SET NEW CLIENT PASSWORD:"), 0);
        QCOMPARE(service->passwordHash().value_or(""), hashOf("current"));
    }

    void transportFailureUsesAChance()
    {
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->setFault("CLIENT PASSWORD:", Fault::noReply(1));
        driver->handleNext(change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(change(QStringLiteral("wrong"), QStringLiteral("new"), QStringLiteral("new")));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), (QStringList{receiveFailure, chancesText(2), chancesText(1)}));
        QCOMPARE(service->passwordHash().value_or(""), hashOf("current"));
    }

    void failedChangeClosesWithoutKeys()
    {
        QVERIFY(QDir().mkpath(keys()));
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->setFault("SET NEW CLIENT PASSWORD:", Fault::noReply(1));
        driver->handleNext(
            change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new"), true, true));
        driver->answer(QStringLiteral("Close"));
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), QStringList{receiveFailure});
        QCOMPARE(seenOf("DialogInfo"), QStringList());
        QVERIFY(!QFile::exists(keys() + QStringLiteral("/master-key")));
        QVERIFY(!QFile::exists(keys() + QStringLiteral("/secret-key.pem")));
        // The dialog closed by itself: only the one attempt was made.
        QCOMPARE(driver->seen().size(), 2);
    }

    // Whatever the service answers is shown and counts as done: the keys
    // that were asked for follow.
    void refusalIsShownAndKeysFollow()
    {
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->setFault("SET NEW CLIENT PASSWORD:",
                          Fault::reply("WRONG CURRENT PASSWORD. CLIENT PASSWORD NOT CHANGED"));
        driver->handleNext(
            change(QStringLiteral("current"), QStringLiteral("new"), QStringLiteral("new"), false, true));
        driver->answer(QStringLiteral("Close"));
        driver->answer(QStringLiteral("Close"));
        openChangePassword(w);
        QCOMPARE(seenOf("DialogInfo"), QStringList{"WRONG CURRENT PASSWORD. CLIENT PASSWORD NOT CHANGED"});
        QCOMPARE(seenOf("Error_Dialog"),
                 QStringList{"Can't create digital signature key pair: there is no master key"});
    }

    void changeWithNewKeys()
    {
        QVERIFY(QDir().mkpath(keys()));
        const QString masterKey = keys() + QStringLiteral("/master-key");
        QFile old(masterKey);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old key");
        old.close();
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        driver->handleNext(change(QStringLiteral("current"), QStringLiteral("halvane"),
                                  QStringLiteral("halvane"), true, true));
        driver->answer(QStringLiteral("Close"));
        driver->answer(QStringLiteral("OK"));
        OutputCapture capture;
        openChangePassword(w);
        QCOMPARE(seenOf("DialogInfo"), QStringList{"CLIENT PASSWORD CHANGED SUCCESSFULLY"});
        QCOMPARE(seenOf("DialogYesNo"),
                 QStringList{"There is old master key. Do you want to drop it and create new master key?"});
        QCOMPARE(seenOf("Error_Dialog"), QStringList());
        QCOMPARE(readFile(masterKey).toHex(), halvaneKey);
        QCOMPARE(modeOf(masterKey), 0600);
        QVERIFY(readFile(keys() + QStringLiteral("/secret-key.pem"))
                    .startsWith("-----BEGIN ENCRYPTED PRIVATE KEY"));
        QVERIFY(
            readFile(keys() + QStringLiteral("/public-key.pem")).startsWith("-----BEGIN PUBLIC KEY-----"));
        for (const std::string& text : {capture.out(), capture.err()}) {
            QVERIFY(text.find(hashOf("halvane")) == std::string::npos);
            QVERIFY(text.find(hashOf("current")) == std::string::npos);
        }
    }

    // With a key pair asked for, a new password that cannot protect it is
    // refused before the change is sent. The current password was right,
    // so no chance is used up, however often it happens.
    void changeToPasswordThatCannotProtectKeyPair()
    {
        QVERIFY(QDir().mkpath(keys()));
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->clearRequests();
        for (const char* unsuitable : {"pw16", "pw520", "pw16"}) {
            driver->handleNext(change(QStringLiteral("current"), QString::fromLatin1(unsuitable),
                                      QString::fromLatin1(unsuitable), true, true));
            driver->answer(QStringLiteral("Close"));
        }
        QStringList requestsAtRefusal;
        QStringList filesAtRefusal;
        QStringList fieldsAtRefusal;
        driver->handleNext([&](QWidget* dialog) {
            requestsAtRefusal = passwordRequests();
            filesAtRefusal = keyFiles();
            fieldsAtRefusal = fieldsOf(dialog);
            change(QStringLiteral("current"), QStringLiteral("halvane"), QStringLiteral("halvane"), true,
                   true)(dialog);
        });
        driver->answer(QStringLiteral("Close"));
        openChangePassword(w);

        QCOMPARE(seenOf("Error_Dialog"), (QStringList{keyPairRefusal, keyPairRefusal, keyPairRefusal}));
        const QString current = QString::fromStdString("CLIENT PASSWORD:" + hashOf("current"));
        QCOMPARE(requestsAtRefusal, (QStringList{current, current, current}));
        QCOMPARE(filesAtRefusal, QStringList());
        QCOMPARE(fieldsAtRefusal, (QStringList{"current", "pw16", "pw16"}));

        QCOMPARE(seenOf("DialogInfo"), QStringList{"CLIENT PASSWORD CHANGED SUCCESSFULLY"});
        QCOMPARE(requestsStartingWith("SET NEW CLIENT PASSWORD:"), 1);
        QCOMPARE(passwordRequests().value(passwordRequests().size() - 1),
                 QString::fromStdString("SET NEW CLIENT PASSWORD:" + hashOf("current") + ":PWD_SEPARATE:" +
                                        hashOf("halvane")));
        QCOMPARE(service->passwordHash().value_or(""), hashOf("halvane"));
        QCOMPARE(readFile(keys() + QStringLiteral("/master-key")).toHex(), halvaneKey);
        QVERIFY(readFile(keys() + QStringLiteral("/secret-key.pem"))
                    .startsWith("-----BEGIN ENCRYPTED PRIVATE KEY"));
    }

    // The current password is judged first, and a wrong one counts whatever
    // was typed for the new one; the new one is judged only after it.
    void currentPasswordJudgedBeforeKeyPair()
    {
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->clearRequests();
        driver->handleNext(
            change(QStringLiteral("wrong"), QStringLiteral("pw16"), QStringLiteral("pw16"), false, true));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(
            change(QStringLiteral("current"), QStringLiteral("pw16"), QStringLiteral("pw16"), false, true));
        driver->answer(QStringLiteral("Close"));
        driver->handleNext(cancel());
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), (QStringList{chancesText(2), keyPairRefusal}));
        QCOMPARE(requestsStartingWith("CLIENT PASSWORD:"), 2);
        QCOMPARE(requestsStartingWith("SET NEW CLIENT PASSWORD:"), 0);
        QCOMPARE(service->passwordHash().value_or(""), hashOf("current"));
    }

    // Without a key pair the same password is taken, and its master key made.
    void changeWithoutKeyPairTakesAnyPassword()
    {
        QVERIFY(QDir().mkpath(keys()));
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        driver->handleNext(
            change(QStringLiteral("current"), QStringLiteral("pw520"), QStringLiteral("pw520"), true, false));
        driver->answer(QStringLiteral("Close"));
        openChangePassword(w);
        QCOMPARE(seenOf("Error_Dialog"), QStringList());
        QCOMPARE(seenOf("DialogInfo"), QStringList{"CLIENT PASSWORD CHANGED SUCCESSFULLY"});
        QCOMPARE(service->passwordHash().value_or(""), hashOf("pw520"));
        const QByteArray key = readFile(keys() + QStringLiteral("/master-key"));
        QCOMPARE(key.size(), 32);
        QCOMPARE(key.at(0), '\n');
        QCOMPARE(keyFiles(), QStringList{"master-key"});
    }

    void closingSendsNothingAndForgetsThePasswords_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("window closed") << 2;
    }
    void closingSendsNothingAndForgetsThePasswords()
    {
        QFETCH(int, how);
        startService(withPassword("current"));
        MainWindow w;
        driver->clear();
        service->clearRequests();
        // Typing in it holds nobody up: another program gets the lock.
        bool lockFree = false;
        driver->handleNext([how, &lockFree](QWidget* dialog) {
            lockFree = QTest::qWaitFor([] { return ExchangeLockHolder::lockIsFree(); }, 5000);
            dialog->findChild<QLineEdit*>(QStringLiteral("lineOldPassword"))
                ->setText(QStringLiteral("current"));
            dialog->findChild<QLineEdit*>(QStringLiteral("linePassword1"))->setText(QStringLiteral("new"));
            dialog->findChild<QLineEdit*>(QStringLiteral("linePassword2"))->setText(QStringLiteral("new"));
            dialog->findChild<QCheckBox*>(QStringLiteral("checkBox"))->setChecked(true);
            if (how == 0)
                clickButton(dialog, QDialogButtonBox::Cancel);
            else if (how == 1)
                QTest::keyClick(dialog, Qt::Key_Escape);
            else
                dialog->close();
        });
        openChangePassword(w);
        QVERIFY(lockFree);
        QCOMPARE(passwordRequests(), QStringList());
        QCOMPARE(driver->seen().size(), 1);

        // Opened again: the fields are empty, the choice to show them stays.
        driver = std::make_unique<ModalDriver>();
        QStringList fields;
        bool shown = false;
        driver->handleNext([&fields, &shown](QWidget* dialog) {
            for (const char* name : {"lineOldPassword", "linePassword1", "linePassword2"}) {
                auto* line = dialog->findChild<QLineEdit*>(QLatin1String(name));
                fields << line->text();
                shown = line->echoMode() == QLineEdit::Normal;
            }
            clickButton(dialog, QDialogButtonBox::Cancel);
        });
        openChangePassword(w);
        QCOMPARE(fields, (QStringList{"", "", ""}));
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestPasswords)
#include "tst_passwords.moc"
