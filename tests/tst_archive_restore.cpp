// Restoring a whole archive as a user does it: choose a row, answer the
// questions, pick a directory; then check what the service received.

#include "ArchiveCells.h"
#include "ArchiveChain.h"
#include "ArchiveCodec.h"
#include "ClientPassword.h"
#include "DialogAnswers.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "hv_module_setting.h"
#include "model_client_archives_in_repository.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using hvsim::Fault;

namespace {

using TestRecords::archive;

// Typed into the prompt by the tests that expect to get past it, and hashed in init(), so the
// prompt and the simulator agree. The "wrong password" row types another word.
const char password[] = "correct horse";

} // namespace

class TestArchiveRestore : public GuiTestBase
{
    Q_OBJECT

private:
    // Made anew for every test and removed from disk when it is reset, so no test finds
    // directories left by another.
    std::unique_ptr<QTemporaryDir> target;
    // Given to the simulator and also built into the expected requests. It has to be set before
    // startServiceWithPassword() copies it.
    std::string hash;

    // The service knows the client password, and its tasks stay as they
    // were added.
    void startServiceWithPassword(hvsim::Scenario scenario)
    {
        // The scenario came by value, so these two settings overwrite whatever the caller put
        // there without changing the caller's own copy.
        scenario.passwordHash = hash;
        scenario.taskStepMs = -1;
        startService(scenario);
    }

    // Selects the row whose Id reads `id` and waits until the menu offers
    // the restore, as the window does on its next refresh.
    bool chooseArchiveToRestore(const QString& id)
    {
        // Selecting comes first: if there is no such row, the result is false at once and no time
        // goes into waiting for the menu.
        return selectArchive(id) && waitForAction(QStringLiteral("actionRestore"));
    }

    // Archives 7 <- 10 <- 12, and 1000 last so that the Id column is four wide.
    static hvsim::Scenario chainScenario(unsigned int statusOf12)
    {
        // The restore asks about statuses 1 ("Not Verified") and 7 ("Broken chain"), but not about
        // 3 or 6. As 7 and 10 carry 6 and 3, the argument alone decides whether the status
        // question appears, and it can only be about 12.
        hvsim::Scenario s = TestScenarios::clientServer();
        // The width shows up in the requests. The selected row gives its Id as the cell shows it,
        // padded to "  12", while the references are plain numbers. Joined with a space after
        // each, 7, 10 and "  12" become "7 10   12 ", with three spaces before the 12.
        s.archives = {archive(7, 0, "full", 6), archive(10, 7, "incremental", 3),
                      archive(12, 10, "differential", statusOf12), archive(1000, 0, "full", 3)};
        return s;
    }

    // One autonomous archive "3" of `resource`.
    static hvsim::Scenario autonomousScenario(const std::string& resource = "/srv")
    {
        hvsim::Scenario scenario = TestScenarios::autonomous();
        autonomous_archive_short a;
        a.id_ = "3";
        a.module_ = "filesystem";
        a.backup_type_ = "full";
        a.resource_ = resource;
        scenario.autonomousArchives = {a};
        return scenario;
    }

    // Chooses archive 12 of the chain (or the autonomous archive 3) and
    // answers the restore's dialogs up to the directory chooser, which
    // `chooser` then handles; the service's answer is closed.
    void restoreUpToTheChooser(bool autonomous, std::function<void(QWidget*)> chooser)
    {
        QVERIFY(chooseArchiveToRestore(autonomous ? QStringLiteral("3") : QStringLiteral("12")));
        service().clearRequests();
        if (!autonomous) {
            driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
            driver().answer(QStringLiteral("Close")); // what will be restored
            driver().answer(QStringLiteral("Yes"));   // deployment
        } else {
            driver().answer(QStringLiteral("Close"));
        }
        driver().handleNext(std::move(chooser));
        driver().answer(QStringLiteral("Close"));
        QVERIFY(triggerAction("actionRestore"));
    }

private slots:
    void init() override
    {
        GuiTestBase::init();
        target = std::make_unique<QTemporaryDir>();
        // The expected requests hold this same string, so the tests do not depend on how the hash
        // is made.
        hash = *ClientPassword::hash(password);
    }
    void cleanup() override
    {
        GuiTestBase::cleanup();
        // Reset after the base class has cleaned up, so the directory is still there while that
        // runs.
        target.reset();
    }

    void chains_data()
    {
        QTest::addColumn<QList<QList<int>>>("archives"); // id, reference
        // This is a row number, not an Id: in "7-10-12" the value 2 picks archive 12. The chain is
        // then expected with the oldest archive first.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("failed");
        // Reference 0 ends a chain. The Id is " 7" with a space because archive 10 makes the
        // column two wide and the selected row's text is taken as shown. In the next row 7 is
        // reached through a reference and comes without padding.
        QTest::newRow("full alone") << QList<QList<int>>{{7, 0}, {10, 7}} << 0 << QStringList{" 7"}
                                    << int(ArchiveChain::Outcome::Complete) << 0;
        QTest::newRow("7-10-12") << QList<QList<int>>{{7, 0}, {10, 7}, {12, 10}} << 2
                                 << QStringList{"7", "10", "12"} << int(ArchiveChain::Outcome::Complete) << 0;
        // The walk goes 12, 10, 5. There is no row 5, so 5 is the Id reported as failed.
        QTest::newRow("missing reference")
            << QList<QList<int>>{{10, 5}, {12, 10}} << 1 << QStringList{"10", "12"}
            << int(ArchiveChain::Outcome::MissingReference) << 5;
        // The walk goes 12, 10 and back to 12, so the failed Id is the first one met twice. An
        // archive that refers to itself is the shortest such loop: 10, then 10 again.
        QTest::newRow("loop") << QList<QList<int>>{{10, 12}, {12, 10}} << 1 << QStringList{"10", "12"}
                              << int(ArchiveChain::Outcome::Loop) << 12;
        QTest::newRow("refers to itself") << QList<QList<int>>{{10, 10}} << 0 << QStringList{"10"}
                                          << int(ArchiveChain::Outcome::Loop) << 10;
    }
    void chains()
    {
        QFETCH(QList<QList<int>>, archives);
        QFETCH(int, selected);
        QFETCH(QStringList, chain);
        QFETCH(int, outcome);
        std::vector<hv_archive_short> list;
        // Every archive gets the type "incremental", even one with reference 0. A chain that still
        // completes shows that the walk ends by the reference and not by the type.
        for (const auto& a : archives)
            list.push_back(archive(unsigned(a[0]), unsigned(a[1]), "incremental", 3));
        model_client_archives_in_repository model;
        model.setTable(ArchiveCells::repositoryTable(list, QStringLiteral("yes"), QStringLiteral("no")));
        QStringList collected;
        unsigned long failed = 0;
        // Outcomes are compared as int because the data column holds them so, which spares the
        // enum a metatype declaration. The outcome also decides what is checked next: the
        // collected Ids for a complete chain, the failed Id otherwise.
        QCOMPARE(int(ArchiveChain::collect(model, selected, collected, failed)), outcome);
        if (outcome == int(ArchiveChain::Outcome::Complete))
            QCOMPARE(collected, chain);
        else
            QTEST(int(failed), "failed");
    }

    void chainWithoutDeployment()
    {
        startServiceWithPassword(chainScenario(1));
        window();
        QVERIFY(chooseArchiveToRestore(QStringLiteral("12")));
        // Drops what the window sent while starting up, so the lists compared below come from the
        // restore. The window may go on refreshing, which is why requests are picked by their
        // first words and not counted as a whole.
        service().clearRequests();
        // The answers are used in turn, so their order is the order of the dialogs. One missing or
        // extra answer would shift those after it to the wrong dialog.
        driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
        driver().answer(QStringLiteral("Close")); // what will be restored
        driver().answer(QStringLiteral("OK"));    // the one archive that is not verified
        driver().answer(QStringLiteral("No"));    // deployment
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        driver().answer(QStringLiteral("Close")); // the service's answer
        QVERIFY(triggerAction("actionRestore"));

        const QStringList dialogs = driver().texts();
        // Password prompt, list of Ids, status question, deployment question, directory chooser
        // and the service's answer. The indexes below count from the prompt at 0, so the list is 1
        // and the answer is 5.
        QCOMPARE(dialogs.size(), 6);
        QVERIFY2(dialogs[1].endsWith(QLatin1String("You will restore next ID from repository: 7 10   12 ")),
                 qPrintable(dialogs[1]));
        QCOMPARE(dialogs[2], QStringLiteral("Record ID: 12 has status: Not Verified. Continue?"));
        QCOMPARE(dialogs[3], QStringLiteral("Restore archive with deployment?"));
        QCOMPARE(currentTab(), 2);

        // A copy held for the rest of the test: the iterators of the search below must come from
        // one container, and the found request is read through them later.
        const auto requests = service().requests();
        QCOMPARE(requestsStartingWith(requests, "CLIENT PASSWORD:"),
                 QStringList{QStringLiteral("CLIENT PASSWORD:") + QString::fromStdString(hash)});
        // The fields in order: the hash, the directory, then the Ids, each followed by a space.
        // The Ids are the same text the user was shown in the second dialog.
        const std::string expected = "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:" + hash +
                                     ":PWD_SEPARATE:" + target->path().toStdString() + ":SEPARATE:7 10   12 ";
        const auto restore =
            std::find_if(requests.begin(), requests.end(), [](const hvsim::RecordedRequest& r) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // plain prefix test.
                return r.message.rfind("RESTORE ARCHIVES CHAIN", 0) == 0;
            });
        QVERIFY(restore != requests.end());
        QCOMPARE(restore->message, expected);
        // The chain request is followed by one more message, the module settings. None were
        // changed here, so it must equal an encoded empty list; encoding that here keeps the
        // format out of the test.
        QCOMPARE(restore->following.size(), std::size_t(1));
        QCOMPARE(restore->following[0], ArchiveCodec::encode(std::vector<hv_module_setting>{}));
        // The service's answer, as it came.
        QVERIFY2(dialogs[5].startsWith(QLatin1String("RESTORE TASK ADDED TO QUEUE. TASK ID: ")),
                 qPrintable(dialogs[5]));
    }

    void verifiedChainWithDeployment()
    {
        startServiceWithPassword(chainScenario(6));
        window();
        QVERIFY(chooseArchiveToRestore(QStringLiteral("12")));
        service().clearRequests();
        driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
        driver().answer(QStringLiteral("Close"));
        // Yes to deployment changes the keyword from "RESTORE ARCHIVES CHAIN WITHOUT DEPLOYMENT:"
        // to "RESTORE ARCHIVES CHAIN:". The fields after it stay the same.
        driver().answer(QStringLiteral("Yes"));
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        driver().answer(QStringLiteral("Close"));
        QVERIFY(triggerAction("actionRestore"));
        // No status question when every archive is verified or trusted.
        QCOMPARE(driver().texts().size(), 5);
        // The prefix fits both keywords, so a list with exactly this one entry also shows that the
        // other form was not sent.
        QCOMPARE(requestsStartingWith("RESTORE ARCHIVES CHAIN"),
                 QStringList{QString::fromStdString("RESTORE ARCHIVES CHAIN:" + hash + ":PWD_SEPARATE:" +
                                                    target->path().toStdString() + ":SEPARATE:7 10   12 ")});
        QCOMPARE(currentTab(), 2);
    }

    // Each way a restore stops before anything is restored.
    void stopsBeforeTheRequest_data()
    {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("typed");
        // Answers to the dialogs after the password prompt, which the "typed" column deals with.
        // An empty "typed" means that the prompt is cancelled.
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("lastDialog");
        QTest::newRow("prompt cancelled")
            << "12"
            << "" << QStringList{} << "You must provide password to start restore operation";
        QTest::newRow("wrong password") << "12"
                                        << "guess" << QStringList{} << "Wrong password";
        QTest::newRow("status question answered no") << "12" << password << QStringList{"Close", "Cancel"}
                                                     << "Record ID: 12 has status: Broken chain. Continue?";
        // The last dialog here is the chooser itself, not a message, so the empty text makes the
        // test skip that comparison.
        QTest::newRow("chooser cancelled")
            << "12" << password << QStringList{"Close", "OK", "No", "Cancel"} << "";
        // Archive 20 refers to 19, which the scenario does not have. The chain is looked up after
        // the password is accepted, and the message comes instead of the list of Ids.
        QTest::newRow("missing reference")
            << "20" << password << QStringList{} << "There is no reference record ID in repository: 19";
    }
    void stopsBeforeTheRequest()
    {
        QFETCH(QString, select);
        QFETCH(QString, typed);
        QFETCH(QStringList, answers);
        QFETCH(QString, lastDialog);
        hvsim::Scenario scenario = chainScenario(7);
        // Position 3 is between 12 and 1000. The Ids stay in rising order and 1000 stays last, so
        // the column is still four wide.
        scenario.archives.insert(scenario.archives.begin() + 3, archive(20, 19, "incremental", 3));
        startServiceWithPassword(scenario);
        window();
        QVERIFY(chooseArchiveToRestore(select));
        service().clearRequests();
        if (typed.isEmpty())
            driver().answer(QStringLiteral("Cancel"));
        else
            driver().handleNext(DialogAnswers::typePassword(typed));
        for (const QString& answer : answers)
            driver().answer(answer);
        QVERIFY(triggerAction("actionRestore"));
        if (!lastDialog.isEmpty())
            QCOMPARE(driver().texts().last(), lastDialog);
        // The short prefix covers the chain with and without deployment and the autonomous restore
        // alike.
        QCOMPARE(requestsStartingWith("RESTORE"), QStringList());
        QCOMPARE(currentTab(), 0);
        // A cancelled prompt leaves nothing to check, so the service must not even be asked about
        // the password.
        if (typed.isEmpty())
            QCOMPARE(requestsStartingWith("CLIENT PASSWORD:"), QStringList());
    }

    // In Russian the question is one Russian sentence with the status in
    // Russian, while the check goes by the service's word: "Broken chain"
    // still stops the restore when the answer is no.
    void statusQuestionInRussian()
    {
        const QString langs = environment().root() + QStringLiteral("/rc/langs");
        // QFile::copy() creates no directories, so the path has to exist before the translation is
        // copied. Both steps come before the window is opened.
        QVERIFY(QDir().mkpath(langs));
        QVERIFY(QFile::copy(TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm"),
                            langs + QStringLiteral("/hvc_ru_RU.qm")));
        startServiceWithPassword(chainScenario(7));
        window();
        QVERIFY(chooseArchiveToRestore(QStringLiteral("12")));
        // Shows that the table itself holds the translated status. Without this, a translation
        // that failed to load would only come to light in the question further down.
        const QModelIndex status = archivesTable()->currentIndex().siblingAtColumn(
            model_client_archives_in_repository::StatusColumn);
        QCOMPARE(status.data().toString(), QStringLiteral("Цепочка нарушена"));
        service().clearRequests();
        driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
        driver().answer(QStringLiteral("pushButton")); // what will be restored
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction("actionRestore"));
        // The prompt, the list and the status question. A fourth would mean that the restore went
        // on to ask about deployment after the refusal.
        QCOMPARE(driver().texts().size(), 3);
        QCOMPARE(driver().texts().last(),
                 QStringLiteral("Архив с ID 12 имеет статус «Цепочка нарушена». Продолжить?"));
        QCOMPARE(requestsStartingWith("RESTORE"), QStringList());
    }

    void nothingSelectedDoesNothing()
    {
        startServiceWithPassword(chainScenario(3));
        QVERIFY(waitForArchiveRows());
        // The action must be triggered straight after this, with no waiting in between. Once the
        // menu had refreshed, the action could be disabled, and triggering a disabled QAction does
        // nothing, so the test would pass without reaching the code it is about.
        archivesTable()->setCurrentIndex(QModelIndex());
        // The menu follows the selection only on the next refresh: until
        // then a user can still choose Restore.
        action("actionRestore")->trigger();
        QCOMPARE(driver().texts(), QStringList());
    }

    void autonomousArchive()
    {
        hvsim::Scenario scenario = TestScenarios::autonomous();
        autonomous_archive_short a;
        a.id_ = "3";
        a.module_ = "filesystem";
        a.backup_type_ = "full";
        scenario.autonomousArchives = {a};
        startServiceWithPassword(scenario);
        window();
        QVERIFY(chooseArchiveToRestore(QStringLiteral("3")));
        service().clearRequests();
        // An autonomous archive brings no password prompt and no deployment question. What remains
        // is the hint to pick a directory, the chooser and the service's answer: three dialogs.
        driver().answer(QStringLiteral("Close"));
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        driver().answer(QStringLiteral("Close"));
        QVERIFY(triggerAction("actionRestore"));
        QCOMPARE(driver().texts().first(),
                 QStringLiteral("You need to select directory where you archive will be restored"));
        QCOMPARE(driver().texts().size(), 3);
        const auto requests = service().requests();
        QCOMPARE(requestsStartingWith(requests, "RESTORE"),
                 QStringList{QStringLiteral("RESTORE AUTONOMOUS ARCHIVE:3:SEPARATE:") + target->path() +
                             QStringLiteral(":SEPARATE:0")});
        QCOMPARE(requestsStartingWith(requests, "CLIENT PASSWORD:"), QStringList());
        QCOMPARE(currentTab(), 2);
    }

    void directoryThatBreaksTheRequest_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<bool>("refused");
        // Both kinds of restore build their own request, so each directory name is tried with each
        // of them.
        for (const bool autonomous : {false, true}) {
            const char* kind = autonomous ? "autonomous" : "chain";
            QTest::addRow("%s: separator inside", kind) << autonomous << "a:SEPARATE:b" << true;
            // The name alone holds no full separator. With the one that follows it, the request
            // reads "a:SEPARATE:SEPARATE:", where the first match begins right after the "a" and
            // the directory would be taken as "a". In the third name a slash stands before the
            // word instead of a colon, so nothing matches too early.
            QTest::addRow("%s: forms one with the separator after it", kind)
                << autonomous << "a:SEPARATE" << true;
            QTest::addRow("%s: the word after a slash", kind) << autonomous << "SEPARATE:b" << false;
        }
    }

    // The directory travels between two separators: one that would be read
    // as other fields is refused before anything is sent, and said so.
    void directoryThatBreaksTheRequest()
    {
        QFETCH(bool, autonomous);
        QFETCH(QString, directory);
        QFETCH(bool, refused);
        QVERIFY(QDir(target->path()).mkdir(directory));
        const QString chosen = target->path() + QLatin1Char('/') + directory;
        if (autonomous) {
            hvsim::Scenario scenario = TestScenarios::autonomous();
            autonomous_archive_short a;
            a.id_ = "3";
            a.module_ = "filesystem";
            a.backup_type_ = "full";
            scenario.autonomousArchives = {a};
            startServiceWithPassword(scenario);
        } else {
            startServiceWithPassword(chainScenario(6));
        }
        window();
        restoreUpToTheChooser(autonomous, DialogAnswers::chooseDirectory(chosen));

        const QString told = QStringLiteral("Can't send a request to restore the archive: the directory "
                                            "contains or forms \":SEPARATE:\", which separates the fields of "
                                            "the request");
        const QStringList sent = requestsStartingWith("RESTORE");
        if (refused) {
            QCOMPARE(sent, QStringList());
            QCOMPARE(driver().texts().last(), told);
            QCOMPARE(currentTab(), 0);
        } else {
            QCOMPARE(sent.size(), 1);
            QVERIFY2(sent[0].contains(QLatin1Char(':') + chosen + QStringLiteral(":SEPARATE:")),
                     qPrintable(sent[0]));
            QVERIFY(!driver().texts().contains(told));
        }
    }

    void bothModes_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::newRow("chain") << false;
        QTest::newRow("autonomous") << true;
    }

    // The chooser opens with nothing chosen: Ok cannot be pressed, Enter
    // leaves it open, and nothing goes out with an empty target.
    void enterInTheChooserChoosesNothing_data() { bothModes_data(); }
    void enterInTheChooserChoosesNothing()
    {
        QFETCH(bool, autonomous);
        startServiceWithPassword(autonomous ? autonomousScenario() : chainScenario(6));
        window();
        bool okEnabled = true;
        bool openAfterEnter = false;
        restoreUpToTheChooser(autonomous, [&](QWidget* chooser) {
            okEnabled = chooser->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled();
            DialogAnswers::pressEnter(chooser);
            openAfterEnter = chooser->isVisible();
            ModalDriver::press(chooser, QStringLiteral("Cancel"));
        });
        QVERIFY(!okEnabled);
        QVERIFY(openAfterEnter);
        QCOMPARE(requestsStartingWith("RESTORE"), QStringList());
        QCOMPARE(currentTab(), 0);
    }

    // Where the chooser opens: the directory last restored to from the
    // archive's resource, else the resource when this host has it, else
    // home.
    void startDirectory_data()
    {
        QTest::addColumn<QString>("resource"); // "target": the test's directory
        QTest::addColumn<QString>("before");   // chosen in a restore before, under the target
        QTest::addColumn<QString>("opened");   // "home", or under the target
        QTest::newRow("the resource on this host") << "target" << "" << "";
        QTest::newRow("a resource this host lacks: home") << "/nonexistent/srv" << "" << "home";
        QTest::newRow("the last used, resource lacking") << "/nonexistent/srv" << "sub" << "sub";
        QTest::newRow("the last used before the resource") << "target" << "sub" << "sub";
    }
    void startDirectory()
    {
        QFETCH(QString, resource);
        QFETCH(QString, before);
        QFETCH(QString, opened);
        QVERIFY(QDir(target->path()).mkpath(QStringLiteral("sub/deeper")));
        QCOMPARE(QDir::homePath(), environment().home());
        const QString resourcePath = resource == QLatin1String("target") ? target->path() : resource;
        const QString expected = opened == QLatin1String("home") ? environment().home()
                                 : opened.isEmpty()              ? target->path()
                                                                 : target->path() + QLatin1Char('/') + opened;
        startServiceWithPassword(autonomousScenario(resourcePath.toStdString()));
        window();
        if (!before.isEmpty()) {
            restoreUpToTheChooser(true,
                                  DialogAnswers::chooseDirectory(target->path() + QLatin1Char('/') + before));
            QCOMPARE(requestsStartingWith("RESTORE").size(), 1);
            tabWidget()->setCurrentIndex(0);
        }
        QString current;
        bool chosen = true;
        bool unfolded = false;
        bool inView = false;
        restoreUpToTheChooser(true, [&](QWidget* chooser) {
            auto* tree = chooser->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* model = qobject_cast<QFileSystemModel*>(tree->model());
            const QModelIndex index = tree->currentIndex();
            current = model->filePath(index);
            chosen = tree->selectionModel()->isSelected(index);
            unfolded = tree->isExpanded(index) && tree->isExpanded(index.parent());
            inView = QTest::qWaitFor(
                [&] { return tree->viewport()->rect().contains(tree->visualRect(index).center()); }, 5000);
            ModalDriver::press(chooser, QStringLiteral("Cancel"));
        });
        QCOMPARE(current, expected);
        QVERIFY(!chosen);
        QVERIFY(unfolded);
        QVERIFY(inView);
    }

    // An answer that adds no task is a refusal: told as such, the service's
    // words under "Show details", and the Tasks tab stays behind.
    void refusal_data() { bothModes_data(); }
    void refusal()
    {
        QFETCH(bool, autonomous);
        startServiceWithPassword(autonomous ? autonomousScenario() : chainScenario(6));
        window();
        service().setFault(autonomous ? "RESTORE AUTONOMOUS ARCHIVE:" : "RESTORE ARCHIVES CHAIN:",
                           Fault::reply("EMPTY TARGET DIRECTORY. RESTORE REJECTED"));
        restoreUpToTheChooser(autonomous, DialogAnswers::chooseDirectory(target->path()));
        QCOMPARE(requestsStartingWith("RESTORE").size(), 1);
        const ModalDriver::Seen told = driver().seen().last();
        QCOMPARE(told.className, QStringLiteral("Error_Dialog"));
        QCOMPARE(told.text,
                 QStringLiteral("The Halvane client service did not take the restore of the archive: "
                                "nothing will be restored."));
        QCOMPARE(told.details, QStringLiteral("EMPTY TARGET DIRECTORY. RESTORE REJECTED"));
        QCOMPARE(currentTab(), 0);
    }

    void noAnswerLeavesTheTab()
    {
        startServiceWithPassword(chainScenario(3));
        window();
        QVERIFY(chooseArchiveToRestore(QStringLiteral("7")));
        // Set once the window is up and named by the start of the keyword, so it also catches the
        // form without deployment that the answer No leads to.
        service().setFault("RESTORE ARCHIVES CHAIN", Fault::noReply());
        driver().handleNext(DialogAnswers::typePassword(QString::fromUtf8(password)));
        driver().answer(QStringLiteral("Close"));
        driver().answer(QStringLiteral("No"));
        driver().handleNext(DialogAnswers::chooseDirectory(target->path()));
        QVERIFY(triggerAction("actionRestore"));
        QCOMPARE(
            driver().texts().last(),
            QStringLiteral("It looks like Halvane client process doesn's work now. Unable to recieve message "
                           "from client's process"));
        // The window goes to tab 2 only after an answer; with none, the user stays on the
        // archives.
        QCOMPARE(currentTab(), 0);
    }
};

QTEST_MAIN(TestArchiveRestore)
#include "tst_archive_restore.moc"
