// The Archives tab: what its cells show, and how the one-second refresh
// rebuilds the table only when the list of archives changed.

#include "ArchiveCells.h"
#include "ArchivesPage.h"
#include "ExchangeLockHolder.h"
#include "GuiTestBase.h"
#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "StoredCells.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "ToldTexts.h"
#include "model_client_archives_in_repository.h"
#include "model_client_autonomous_archives.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QtTest>

#include <ctime>

using hvsim::Fault;

namespace {

using TestRecords::archive;
using TestRecords::localArchive;

// Reads the display role of the top-level rows from top to bottom, so padding put into the cells
// stays in the texts, and an empty model gives an empty list.
QStringList column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Takes the first QLabel found below the status bar. The pointer is used directly, so the label
// must exist before this is called.
QString labelText(MainWindow& w)
{
    return w.statusBar()->findChild<QLabel*>()->text();
}

} // namespace

class TestArchiveLists : public GuiTestBase
{
    Q_OBJECT

private slots:
    // Calls the row builder directly, without a window or a service, with two lists whose last ids
    // differ in width.
    void paddingFollowsTheLastRecord()
    {
        // The last record's own width, not the widest one.
        const auto rows = ArchiveCells::repositoryRows(
            {archive(120, 0, "full", 3), archive(5, 120, "incremental", 3), archive(9, 5, "incremental", 3)},
            QStringLiteral("yes"), QStringLiteral("no"));
        // The last id, 9, is one character wide, so 5 gets no padding, and 120 is wider than that
        // but is not cut.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0][0], QStringLiteral("120"));
        QCOMPARE(rows[1][0], QStringLiteral("5"));
        QCOMPARE(rows[0][1], QStringLiteral("1120"));
        QCOMPARE(rows[2][3], QStringLiteral("5"));
        QCOMPARE(rows[1][3], QStringLiteral("120"));
        // The flag cell holds the second of the two texts passed in, so the wording comes from the
        // caller.
        QCOMPARE(rows[0][16], QStringLiteral("no"));
        QCOMPARE(rows[0][17], QStringLiteral("Verified"));

        // Now the widest id comes last: 100 takes three characters, so 5 is padded to "  5".
        const auto wide =
            ArchiveCells::repositoryRows({archive(5, 0, "full", 1), archive(100, 5, "incremental", 1)},
                                         QStringLiteral("yes"), QStringLiteral("no"));
        QCOMPARE(wide[0][0], QStringLiteral("  5"));
        // Each column is measured on its own. The last reference, 5, is one character wide, so 0
        // stays unpadded although the ids beside it are padded to three.
        QCOMPARE(wide[0][3], QStringLiteral("0"));
        QCOMPARE(wide[1][3], QStringLiteral("5"));
        QCOMPARE(wide[0][9], QStringLiteral("  5000"));
    }

    // The colour is stored as an int so that -1 can stand for "no colour set", which no
    // Qt::GlobalColor value used here could express.
    void repositoryCellsShowAsSpecified_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("colour");
        QTest::addColumn<QString>("shownReference");
        QTest::newRow("full, trusted, no reference") << "full"
                                                     << "Trusted"
                                                     << "  0" << true << int(Qt::darkGreen) << "";
        // The reference is stored with its padding and shown without it: "  5" becomes "5".
        QTest::newRow("padded reference") << "incremental"
                                          << "Not Verified"
                                          << "  5" << false << int(Qt::darkRed) << "5";
        QTest::newRow("verification failed") << "differential"
                                             << "Verification failed"
                                             << "12" << false << int(Qt::red) << "12";
        QTest::newRow("verified") << "full"
                                  << "Verified"
                                  << "1" << true << int(Qt::darkYellow) << "1";
        QTest::newRow("unreliable") << "incremental"
                                    << "Unreliable"
                                    << "1" << false << int(Qt::gray) << "1";
        QTest::newRow("mistrusted") << "incremental"
                                    << "Mistrusted"
                                    << "1" << false << int(Qt::red) << "1";
        QTest::newRow("broken chain") << "incremental"
                                      << "Broken chain"
                                      << "1" << false << int(Qt::red) << "1";
        // "Full" with a capital letter is not bold, so the type is compared with regard to case.
        // An unknown status leaves the foreground unset instead of falling back to some colour.
        QTest::newRow("wrong status") << "Full"
                                      << "Wrong status"
                                      << "1" << false << -1 << "1";
    }
    // Fills all 18 columns with a neutral text and replaces only the three that drive the look: 3
    // for the reference, 7 for bold type and 17 for the colour.
    void repositoryCellsShowAsSpecified()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QString, reference);
        QFETCH(bool, bold);
        QFETCH(int, colour);
        model_client_archives_in_repository model;
        QStringList row;
        for (int c = 0; c < 18; ++c)
            row << QStringLiteral("cell");
        row[3] = reference;
        row[7] = type;
        row[17] = status;
        model.setTable(StoredCells::table({row}));
        // Neither the id nor the reference cell holds the type or the status, so these checks show
        // that the look is decided for the row and not cell by cell.
        for (int c : {0, 3, 17}) {
            const QModelIndex index = model.index(0, c);
            // A cell that supplies no font passes as not bold, because an invalid variant converts
            // to a default QFont.
            QCOMPARE(index.data(Qt::FontRole).value<QFont>().bold(), bold);
            const QVariant foreground = index.data(Qt::ForegroundRole);
            if (colour < 0)
                QVERIFY(!foreground.isValid());
            else
                QCOMPARE(foreground.value<QBrush>().color(), QColor(Qt::GlobalColor(colour)));
        }
        QTEST(model.index(0, 3).data().toString(), "shownReference");
        // Only the shown text changes; the stored one stays for the operations.
        QCOMPARE(model.index(0, 3).data(Qt::EditRole).toString(), reference);
        // The other columns show their stored text as it is.
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("cell"));
    }

    void repositoryTableAndItsRefresh()
    {
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(7, 0, "full", 6), archive(10, 7, "incremental", 1),
                             archive(12, 10, "differential", 7)};
        startService(scenario);
        window();
        QAbstractItemModel* model = archivesTable()->model();
        QTRY_COMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 18);
        QCOMPARE(model->headerData(17, Qt::Horizontal).toString(), QStringLiteral("Verification status"));
        QCOMPARE(column(model, 0), (QStringList{"7", "10", "12"}));
        // The rows are in the service's order: no heading claims a sort.
        QCOMPARE(archivesTable()->horizontalHeader()->sortIndicatorSection(), -1);
        QCOMPARE(column(model, 3), (QStringList{"", "7", "10"}));
        QCOMPARE(column(model, 17), (QStringList{"Trusted", "Not Verified", "Broken chain"}));
        // Every archive is this host's: neither the name nor the client shows.
        QVERIFY(archivesTable()->isColumnHidden(2));
        QVERIFY(archivesTable()->isColumnHidden(4));
        QVERIFY(!archivesTable()->isColumnHidden(3));
        const auto requests = service().requests();
        const auto fetch =
            std::find_if(requests.begin(), requests.end(),
                         [](const hvsim::RecordedRequest& r) { return r.text() == "GET ARCHIVE LIST:all"; });
        QVERIFY(fetch != requests.end());
        QCOMPARE(fetch->message, std::string("GET ARCHIVE LIST:all"));

        // An idle tick, and one where only a size changed, leave the table
        // and the user's selection alone.
        archivesTable()->selectRow(1);
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(model, &QAbstractItemModel::rowsInserted);
        service().changeScenario([](hvsim::Scenario& s) { s.archives[1].archive_size_ = 1; });
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(2));
        QCOMPARE(resets.count() + inserts.count(), 0);
        QCOMPARE(archivesTable()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(archivesTable()->selectionModel()->selectedRows()[0].row(), 1);
        QVERIFY(action("actionRestore")->isEnabled());

        // A changed status rebuilds it; an archive of another host shows the
        // client column.
        service().changeScenario([](hvsim::Scenario& s) {
            s.archives[1].verification_status_ = 3;
            s.archives.push_back(archive(13, 0, "full", 3, "elsewhere"));
        });
        QTRY_COMPARE(model->rowCount(), 4);
        QCOMPARE(column(model, 17)[1], QStringLiteral("Verified"));
        QVERIFY(!archivesTable()->isColumnHidden(4));
        QVERIFY(archivesTable()->isColumnHidden(2));
        QTRY_VERIFY(!action("actionRestore")->isEnabled());

        // An empty list: headers only, nothing hidden.
        service().changeScenario([](hvsim::Scenario& s) { s.archives.clear(); });
        QTRY_COMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 18);
        QVERIFY(!archivesTable()->isColumnHidden(2));
        QVERIFY(!archivesTable()->isColumnHidden(4));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    void repositoryFetchFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("dialog");
        // The service's own words behind Show details.
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("emptied");
        QTest::newRow("module not supported") << "MODULE NOT SUPPORTED BY CLIENT"
                                              << "Module is not supported by this client: all"
                                              << "" << false;
        QTest::newRow("wrong keyword") << "FOUND NOTHING: "
                                       << "Wrong message from Halvane client: "
                                       << "FOUND NOTHING: " << false;
        // Another request's answer is a late one, dropped: this request's
        // own never comes.
        QTest::newRow("another request's keyword") << "FOUND TASKS: " << ToldTexts::noAnswer() << "" << false;
        QTest::newRow("not an archive") << "" << ToldTexts::unreadableAnswer() << "" << true;
    }
    void repositoryFetchFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, dialog);
        QFETCH(QString, details);
        QFETCH(bool, emptied);
        hvsim::Scenario scenario = TestScenarios::clientServer();
        scenario.archives = {archive(7, 0, "full", 6), archive(8, 7, "incremental", 6)};
        startService(scenario);
        window();
        QTRY_COMPARE(archivesTable()->model()->rowCount(), 2);
        service().setFault("GET ARCHIVE LIST:", reply.isEmpty() ? Fault::notAnArchive("x", 1)
                                                                : Fault::reply(reply.toStdString(), 1));
        QTRY_COMPARE(barTold(), QStringList{dialog});
        QCOMPARE(barToldDetails(), QStringList{details});
        QCOMPARE(barText(), dialog);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(archivesTable()->model()->rowCount(), emptied ? 0 : 2);
    }

    void autonomousTableReloadsOnlyWhenTheQueueChanged()
    {
        hvsim::Scenario scenario = TestScenarios::autonomous();
        scenario.autonomousArchives = {localArchive("3", "full"), localArchive("4", "incremental")};
        startService(scenario);
        MainWindow& w = window();
        QAbstractItemModel* model = archivesTable()->model();
        QTRY_COMPARE(model->rowCount(), 2);
        QCOMPARE(model->columnCount(), 8);
        QCOMPARE(column(model, 0), (QStringList{"3", "4"}));
        QCOMPARE(column(model, 6), (QStringList{"5 bytes", "5 bytes"}));
        QVERIFY(model->index(0, 1).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!model->index(1, 1).data(Qt::FontRole).value<QFont>().bold());
        QTRY_COMPARE(labelText(w),
                     QStringLiteral("Autonomous mode. Storage capacity: 500.00 Gb used: 75.00%"));

        // Ticks without a queue change ask only for its time. The service
        // dates a change to the next whole second and the window keeps the
        // second of its last read, so the window reads the list on every
        // tick until that second has come; one tick after it, it is up to
        // date.
        const long long changedAt = service().scenario().queueChangedAt;
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<long long>(std::time(nullptr)) > changedAt, 3000);
        QVERIFY(waitForRefreshCycles(1));
        service().clearRequests();
        QVERIFY(waitForRefreshCycles(2));
        for (const std::string& text : service().requestTexts())
            QVERIFY2(text == "HELLO:2.1.0" || text == "WHEN AUTONOMOUS QUEUE CHANGED", text.c_str());

        service().changeScenario([](hvsim::Scenario& s) {
            s.autonomousArchives.push_back(localArchive("5", "differential"));
            s.storageCapacity = 0;
        });
        QTRY_COMPARE(model->rowCount(), 3);
        QTRY_COMPARE(labelText(w), QStringLiteral("Autonomous mode. Storage capacity: 0.00 Gb used: 0%"));
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    // 77 and 99 are the values the test puts into capacity and free before asking. Where they are
    // expected again, the reply must have left that variable untouched.
    void queueTimeAndStorageReplies_data()
    {
        QTest::addColumn<QString>("timeReply");
        QTest::addColumn<qlonglong>("time");
        QTest::addColumn<QString>("infoReply");
        QTest::addColumn<bool>("infoRead");
        QTest::addColumn<qulonglong>("capacity");
        QTest::addColumn<qulonglong>("free");
        QTest::newRow("both fields") << "AUTONOMOUS QUEUE WAS CHANGED AT: 42" << 42LL
                                     << "AUTONOMOUS QUEUE INFO:2000:500" << true << 2000ULL << 500ULL;
        // A missing second field is no failure: the call returns true, sets capacity to 1000 and
        // leaves free at 99. A negative time is taken as it is.
        QTest::newRow("capacity only") << "AUTONOMOUS QUEUE WAS CHANGED AT:-7" << -7LL
                                       << "AUTONOMOUS QUEUE INFO:1000" << true << 1000ULL << 99ULL;
        QTest::newRow("further fields ignored")
            << "AUTONOMOUS QUEUE WAS CHANGED AT:1700000000" << 1700000000LL
            << "AUTONOMOUS QUEUE INFO:10:5:extra" << true << 10ULL << 5ULL;
        QTest::newRow("wrong keywords")
            << "AUTONOMOUS QUEUE CHANGED" << 0LL << "QUEUE INFO:1:2" << false << 77ULL << 99ULL;
        // The keywords are right but no number follows: the time falls back to 0 and the storage
        // call returns false without writing either value.
        QTest::newRow("no numbers") << "AUTONOMOUS QUEUE WAS CHANGED AT:soon" << 0LL
                                    << "AUTONOMOUS QUEUE INFO:big" << false << 77ULL << 99ULL;
    }
    void queueTimeAndStorageReplies()
    {
        QFETCH(QString, timeReply);
        QFETCH(QString, infoReply);
        QFETCH(bool, infoRead);
        startService(TestScenarios::autonomous());
        MainWindow& w = window();
        // Lives until the slot returns, so it spans the whole exchange made by hand below.
        ExchangeLockHolder lock;
        driver().clear();
        service().setFault("WHEN AUTONOMOUS QUEUE CHANGED", Fault::reply(timeReply.toStdString()));
        service().setFault("GET AUTONOMOUS QUEUE INFO", Fault::reply(infoReply.toStdString()));
        // The two questions below need the open connection, so they stand between this call and
        // the close.
        QVERIFY(w.operations().message_queues_connect());
        const qlonglong time = w.archivesPage().ask_autonomous_queue_changed();
        unsigned long capacity = 77;
        unsigned long free = 99;
        QCOMPARE(w.archivesPage().ask_autonomous_queue_info(capacity, free), infoRead);
        // Closed before the values are compared, because a failing QTEST returns at once and would
        // skip the close.
        w.operations().message_queues_close();
        QTEST(time, "time");
        // QTEST needs the type of the data column exactly, hence the casts from unsigned long to
        // qulonglong.
        QTEST(qulonglong(capacity), "capacity");
        QTEST(qulonglong(free), "free");
        // Even the unreadable replies are handled without telling the user anything.
        QCOMPARE(driver().texts(), QStringList());
    }
};

QTEST_MAIN(TestArchiveLists)
#include "tst_archive_lists.moc"
