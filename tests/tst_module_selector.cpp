// The module resource selector against the stand-in service: the two
// requests it makes, the table it fills from the replies, the resource it
// gives back, and what the user is told when the service misbehaves.

#include "ArchiveCodec.h"
#include "DialogTestBase.h"
#include "Dialog_Module_Selector.h"
#include "ModalDriver.h"
#include "SystemLayout.h"
#include "TestEnvironment.h"
#include "ToldTexts.h"

#include <QAbstractItemModel>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using hvsim::Fault;
using Dialog = Dialog_Module_Selector;

namespace {

// Expected entries have the form "class name: text", as seenDialogs() returns them. The wording
// has to match the dialog's letter for letter, including its spelling.
const QString sendFailure = QStringLiteral(
    "Error_Dialog: It looks like Halvane client doesn's work now. Unable to send message to Halvane client");
const QString receiveFailure = QStringLiteral("Error_Dialog: It looks like Halvane client doesn's work now. "
                                              "Unable to recieve message from Halvane client");
const QString noResources = QStringLiteral("DialogInfo: There is no any postgresql resource at this client");

// Used to pick the request a fault applies to. Each prefix ends before the module name; the
// shorter "GET MODULE " in serviceMisbehaves_data covers both requests.
const char headerPrefix[] = "GET MODULE HEADER LABELS:";
const char rowsPrefix[] = "GET MODULE RESOURCE LIST:";

// A cell the model has no item for, as opposed to an empty one.
const QString noItem = QStringLiteral("<no item>");

using Table = QList<QStringList>;

// Converts to UTF-8, the form in which labels and rows are handed to the service and the archive
// encoder.
std::vector<std::string> texts(const QStringList& list)
{
    std::vector<std::string> result;
    for (const QString& s : list)
        result.push_back(s.toStdString());
    return result;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry these types; without the declarations the data tables
// below would not compile.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(Fault)

class TestModuleSelector : public DialogTestBase
{
    Q_OBJECT

private:
    // Holds raw pointers to the queues of the base class, so it has to be destroyed before they
    // are; cleanup() sees to the order.
    std::unique_ptr<Dialog> dialog;

    QWidget* dialogUnderTest() const override { return dialog.get(); }

    void setResources(const QStringList& labels, const QStringList& rows)
    {
        const std::vector<std::string> l = texts(labels);
        const std::vector<std::string> r = texts(rows);
        // Must happen before open(), because the dialog fetches its lists while it is being
        // constructed. The key has to equal the module name that open() passes.
        service().changeScenario([&](hvsim::Scenario& s) {
            s.moduleHeaderLabels["postgresql"] = l;
            s.moduleResources["postgresql"] = r;
        });
    }

    // The dialog as the caller opens it: everything is loaded (and every
    // failure shown) once the constructor returns.
    Dialog& open(Dialog::Queue* receive, Dialog::Queue* send)
    {
        // The new dialog is fully built before the assignment destroys the old one, so a second
        // open() in the same test has both alive for a moment.
        dialog = std::make_unique<Dialog>(nullptr, receive, send, QStringLiteral("postgresql"));
        dialog->show();
        return *dialog;
    }
    Dialog& open() { return open(queues().receiveQueue(), queues().sendQueue()); }

    QTableView* table() const { return dialog->findChild<QTableView*>(QStringLiteral("tableView")); }

    // The cells as the table shows them, row by row in the order on screen.
    Table cells() const
    {
        const QAbstractItemModel* model = table()->model();
        const QHeaderView* rows = table()->verticalHeader();
        const QHeaderView* columns = table()->horizontalHeader();
        Table shown;
        for (int v = 0; v < model->rowCount(); ++v) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c) {
                // Goes from the position on screen to the model's index through both headers, so
                // moved sections are read where the user sees them.
                const QModelIndex index = model->index(rows->logicalIndex(v), columns->logicalIndex(c));
                // An invalid value means the model has nothing at that place; an item with empty
                // text gives a valid, empty string. The two are kept apart because a short row and
                // a row with a final separator must look different.
                const QVariant data = index.data(Qt::DisplayRole);
                row << (data.isValid() ? data.toString() : noItem);
            }
            shown << row;
        }
        return shown;
    }

    QStringList headings() const
    {
        const QAbstractItemModel* model = table()->model();
        QStringList labels;
        // Where no label was set, Qt's models answer with the column number counted from 1. A
        // third column without a label therefore reads "3".
        for (int c = 0; c < model->columnCount(); ++c)
            labels << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        return labels;
    }

    // Clicks the cell shown at (visual row, column).
    void clickCell(int visualRow, int column)
    {
        // Only the row is translated from its place on screen; the column is used as the model's
        // own index.
        const int row = table()->verticalHeader()->logicalIndex(visualRow);
        const QModelIndex index = table()->model()->index(row, column);
        QVERIFY(index.isValid());
        // A cell outside the visible part has a rectangle outside the viewport, and a click there
        // would hit nothing.
        table()->scrollTo(index);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table()->visualRect(index).center());
        // Confirms that the click reached the cell. A failure here leaves only this helper: the
        // test is marked as failed, but its caller carries on.
        QCOMPARE(table()->currentIndex(), index);
    }

    // Presses Ok and returns the resource the caller then reads.
    QString pressOk()
    {
        // Problems come back as texts in parentheses instead of an empty string, because an empty
        // string is the proper answer when nothing was chosen. A comparison in the caller then
        // fails with the reason in view.
        QPushButton* ok = button(QDialogButtonBox::Ok);
        if (!ok || !ok->isEnabled())
            return QStringLiteral("(Ok missing or disabled)");
        ok->click();
        if (dialog->isVisible() || dialog->result() != QDialog::Accepted)
            return QStringLiteral("(dialog not accepted)");
        return dialog->get_selected_resource();
    }

    // The list messages of `list` after `keyword`, as the service would send
    // them, put into the receive queue once the service has received
    // `requests` requests in all (what waits before a request is stale, and
    // is discarded).
    void injectListAfter(std::size_t requests, const std::string& keyword, const QStringList& list)
    {
        // Gives up silently after five seconds. The dialog then lacks its reply, and the checks of
        // the calling test fail on that.
        if (!service().waitForRequests(requests, 5000))
            return;
        const std::string payload = ArchiveCodec::encode(texts(list));
        service().injectReply(keyword);
        // A list travels as the keyword, then the payload's length in decimal digits, then the
        // payload itself. The dialog depends on this order.
        service().injectReply(std::to_string(payload.size()));
        // Cuts the payload into pieces of at most one message; substr() shortens the last. With
        // two full messages and one byte more, the loop sends three pieces, the last a single
        // byte.
        for (std::size_t offset = 0; offset < payload.size(); offset += SystemLayout::messageSize)
            service().injectReply(payload.substr(offset, SystemLayout::messageSize));
    }

private slots:
    void init() override
    {
        // The base class goes first, since setResources() already needs the running service.
        DialogTestBase::init();
        // Column 0 is out of alphabetical order, which okGivesColumn0OfTheRowShown relies on:
        // sorting has to move "archive" from the second row to the first.
        setResources({"Database", "Size", "Owner"},
                     {"billing|120 MB|postgres", "archive|4 GB|backup", "staff|3 MB|hr"});
    }

    void cleanup() override
    {
        // The dialog goes while the queues it was given still exist; the base class cleans up only
        // afterwards.
        dialog.reset();
        DialogTestBase::cleanup();
    }

    // ------------------------------------------------------------ opening

    void opensWithTheModulesResources()
    {
        open();

        QVERIFY(service().waitForRequests(2, 5000));
        QCOMPARE(requestTexts(), (QStringList{"GET MODULE HEADER LABELS:postgresql:SEPARATE:plain",
                                              "GET MODULE RESOURCE LIST:postgresql:SEPARATE:plain"}));
        // Exactly these bytes, no zero byte, nothing after them.
        const std::vector<hvsim::RecordedRequest> requests = service().requests();
        QCOMPARE(bytes(requests.at(0).message),
                 QByteArray("GET MODULE HEADER LABELS:postgresql:SEPARATE:plain"));
        QCOMPARE(bytes(requests.at(1).message),
                 QByteArray("GET MODULE RESOURCE LIST:postgresql:SEPARATE:plain"));
        QVERIFY(requests.at(0).following.empty());
        QVERIFY(requests.at(1).following.empty());

        QCOMPARE(seenDialogs(), QStringList());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select postgresql"));
        QCOMPARE(dialog->size(), QSize(743, 497));
        QCOMPARE(headings(), (QStringList{"Database", "Size", "Owner"}));
        // Sorting is enabled on this view, yet the rows are expected in the order the service sent
        // them until the user clicks a heading.
        QCOMPARE(cells(), (Table{{"billing", "120 MB", "postgres"},
                                 {"archive", "4 GB", "backup"},
                                 {"staff", "3 MB", "hr"}}));

        QTableView* view = table();
        QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(view->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(view->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(view->isSortingEnabled());
        QVERIFY(view->horizontalHeader()->stretchLastSection());
        QVERIFY(button(QDialogButtonBox::Ok));
        QVERIFY(button(QDialogButtonBox::Cancel));
        // Rows are loaded, but nothing was accepted, so there is no resource yet.
        QCOMPARE(dialog->get_selected_resource(), QString());
    }

    // ------------------------------------------------------------ the cells

    void cellsOfTheRows_data()
    {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<Table>("expected");

        const QStringList two{"Name", "Comment"};
        // "a|b|" splits into three cells, the last one empty. That is one more than the two
        // labels, so the table grows and the extra column shows its number, "3".
        QTest::newRow("final separator keeps an empty cell")
            << two << QStringList{"a|b|"} << QStringList{"Name", "Comment", "3"} << Table{{"a", "b", ""}};
        // The labels still give the table two columns; the second has no item at all in this row.
        QTest::newRow("no separator fills column 0 only")
            << two << QStringList{"single"} << two << Table{{"single", noItem}};
        QTest::newRow("empty cells in between and at the start")
            << two << QStringList{"|x||"} << QStringList{"Name", "Comment", "3", "4"}
            << Table{{"", "x", "", ""}};
        QTest::newRow("empty row is one empty cell") << two << QStringList{""} << two << Table{{"", noItem}};
        // The widest row sets the number of columns, four here. Shorter rows are not filled up
        // with empty items.
        QTest::newRow("rows of uneven width")
            << two << QStringList{"a|b|c|d", "e", "f|g"} << QStringList{"Name", "Comment", "3", "4"}
            << Table{{"a", "b", "c", "d"}, {"e", noItem, noItem, noItem}, {"f", "g", noItem, noItem}};
        QTest::newRow("non-ASCII text") << QStringList{"База", "Ω"} << QStringList{"бухгалтерия|Ω1"}
                                        << QStringList{"База", "Ω"} << Table{{"бухгалтерия", "Ω1"}};
    }

    void cellsOfTheRows()
    {
        QFETCH(QStringList, labels);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, headings);
        QFETCH(Table, expected);
        // Replaces the lists that init() set, which is possible because nothing has been requested
        // before open().
        setResources(labels, rows);

        open();

        QCOMPARE(seenDialogs(), QStringList());
        // The fetched local "headings" hides the member function of the same name, hence "this->".
        QCOMPARE(this->headings(), headings);
        QCOMPARE(cells(), expected);
    }

    // The payload travels in one message up to a full message and in chunks
    // beyond; every row arrives either way.
    void rowsOfAnyPayloadSize_data()
    {
        QTest::addColumn<int>("payloadBytes");
        QTest::newRow("one byte short of a message") << int(SystemLayout::messageSize) - 1;
        QTest::newRow("exactly one message") << int(SystemLayout::messageSize);
        QTest::newRow("one byte over") << int(SystemLayout::messageSize) + 1;
        // Needs four messages, the last with only 17 bytes in it.
        QTest::newRow("several messages") << int(SystemLayout::messageSize) * 3 + 17;
    }

    void rowsOfAnyPayloadSize()
    {
        QFETCH(int, payloadBytes);
        QStringList rows;
        std::size_t size = 0;
        // Adds rows until a rough estimate comes within 100 bytes of the target. The 7 added per
        // row is an allowance for the archive's own bytes; it need not be exact, as the last row
        // is adjusted below.
        for (int i = 0; size < std::size_t(payloadBytes) - 100; ++i) {
            rows << QStringLiteral("db%1|%2 MB").arg(i, 5, 10, QLatin1Char('0')).arg(i);
            size += std::size_t(rows.last().size()) + 7;
        }
        // Pad the last row to the size wanted; a longer row may take one more
        // digit to write its length, hence the second look.
        rows.last() += QStringLiteral("|");
        // Example: a last row of 14 characters that lacks 90 bytes grows to 104. Its length now
        // takes three digits instead of two, so the archive is one byte too long, and the next
        // pass cuts one character. Once the size fits, a further pass changes nothing.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int encoded = int(ArchiveCodec::encode(texts(rows)).size());
            if (encoded < payloadBytes)
                rows.last() += QString(payloadBytes - encoded, QLatin1Char('x'));
            else
                rows.last().chop(encoded - payloadBytes);
        }
        // Makes sure the padding has reached the exact size; otherwise the boundary cases would
        // pass without testing the boundary.
        QCOMPARE(ArchiveCodec::encode(texts(rows)).size(), std::size_t(payloadBytes));
        setResources({"Database", "Size", "Note"}, rows);

        open();

        QCOMPARE(seenDialogs(), QStringList());
        const Table shown = cells();
        QCOMPARE(shown.size(), rows.size());
        // The first row, "db00000|0 MB", has two cells, so its third column has no item. Only the
        // last row, which got another separator, fills all three.
        QCOMPARE(shown.first(), (QStringList{"db00000", "0 MB", noItem}));
        QCOMPARE(shown.last().join(QLatin1Char('|')), rows.last());
    }

    // ------------------------------------------------------------ choosing

    void okGivesColumn0OfTheRowShown()
    {
        open();
        QHeaderView* header = table()->horizontalHeader();
        const QPoint firstHeading(header->sectionViewportPosition(0) + 5, header->height() / 2);
        // A click on the heading sorts; a second one turns the order round.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, firstHeading);
        // Whether the first click sorts up or down depends on the indicator's state at the start,
        // so a second click follows only if the order is not ascending yet.
        if (header->sortIndicatorOrder() != Qt::AscendingOrder)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, firstHeading);
        QCOMPARE(cells(), (Table{{"archive", "4 GB", "backup"},
                                 {"billing", "120 MB", "postgres"},
                                 {"staff", "3 MB", "hr"}}));

        // The user clicks the size of the first row on screen.
        clickCell(0, 1);
        // The answer is column 0 of the clicked row, not the clicked "4 GB". It is also not
        // "billing", which was first as the service sent the rows, so a row number that ignores
        // sorting would be caught.
        QCOMPARE(pressOk(), QStringLiteral("archive"));
    }

    void noResourceWithoutChoice_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("Ok with no current row") << false;
        QTest::newRow("Cancel with a current row") << true;
    }

    void noResourceWithoutChoice()
    {
        QFETCH(bool, cancel);
        open();
        if (cancel) {
            // Chooses "staff" first, so the empty result further down shows that Cancel discards a
            // choice already made.
            clickCell(2, 0);
            button(QDialogButtonBox::Cancel)->click();
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(QDialog::Rejected));
            QCOMPARE(dialog->get_selected_resource(), QString());
        } else {
            // The view may have a current row without the user's doing, so it is cleared
            // explicitly before Ok is pressed.
            table()->selectionModel()->clearCurrentIndex();
            QVERIFY(!table()->currentIndex().isValid());
            QCOMPARE(pressOk(), QString());
        }
    }

    // ------------------------------------------------------------ replies

    // The service may add characters after the keyword.
    void keywordWithMoreAfterIt_data()
    {
        QTest::addColumn<QString>("headerKeyword");
        QTest::addColumn<QString>("rowsKeyword");
        QTest::newRow("headings") << "LOOK MODULE HEADER LABELS: 2"
                                  << "LOOK MODULE RESOURCE LIST";
        QTest::newRow("rows") << "LOOK MODULE HEADER LABELS"
                              << "LOOK MODULE RESOURCE LIST:2 rows";
    }

    void keywordWithMoreAfterIt()
    {
        QFETCH(QString, headerKeyword);
        QFETCH(QString, rowsKeyword);
        // The service reads both requests and leaves the answering to these
        // replies, put into the queue once each request has come.
        service().setFault(headerPrefix, Fault::noReply());
        service().setFault(rowsPrefix, Fault::noReply());
        // The constructor inside open() waits for its replies, so they have to come from a second
        // thread. The keywords are captured by value, which leaves the thread its own copies.
        std::thread answering([this, headerKeyword, rowsKeyword] {
            injectListAfter(1, headerKeyword.toStdString(), {"Name", "Size"});
            // Waits for the second request: a reply put in with the first list would be there too
            // early, and the dialog would throw it away before asking.
            injectListAfter(2, rowsKeyword.toStdString(), {"one|1", "two|2"});
        });

        open();
        // Joined before the first check. A failing QCOMPARE returns from the function, and
        // destroying a thread that is still joinable ends the whole program.
        answering.join();

        QCOMPARE(seenDialogs(), QStringList());
        QCOMPARE(headings(), (QStringList{"Name", "Size"}));
        QCOMPARE(cells(), (Table{{"one", "1"}, {"two", "2"}}));
        QCOMPARE(requestTexts(), (QStringList{"GET MODULE HEADER LABELS:postgresql:SEPARATE:plain",
                                              "GET MODULE RESOURCE LIST:postgresql:SEPARATE:plain"}));
    }

    void zeroRows()
    {
        setResources({"Database", "Size"}, {});
        open();
        // An empty list is an answer, not a failure: the user gets an information dialog, the
        // headings stay, and Ok still closes the dialog with an empty resource.
        QCOMPARE(seenDialogs(), QStringList{noResources});
        QCOMPARE(headings(), (QStringList{"Database", "Size"}));
        QCOMPARE(cells(), Table());
        QCOMPARE(pressOk(), QString());
    }

    // ------------------------------------------------------------ failures

    void serviceMisbehaves_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<Table>("expected");

        const QStringList labels{"Database", "Size", "Owner"};
        const Table rows{
            {"billing", "120 MB", "postgres"}, {"archive", "4 GB", "backup"}, {"staff", "3 MB", "hr"}};
        const QStringList numbered{"1", "2", "3"};
        const QString refusal = QStringLiteral("MODULE NOT SUPPORTED BY CLIENT");
        // A list that came broken is told as what it is.
        const QString unreadable = QStringLiteral("Error_Dialog: ") + ToldTexts::unreadableAnswer();
        const QString cutShort = QStringLiteral("Error_Dialog: ") + ToldTexts::cutShortAnswer();

        QTest::newRow("headings: no reply")
            << headerPrefix << Fault::noReply() << QStringList{receiveFailure} << numbered << rows;
        QTest::newRow("headings: wrong keyword")
            << headerPrefix << Fault::wrongKeyword(refusal.toStdString())
            << QStringList{"Error_Dialog: " + refusal} << numbered << rows;
        QTest::newRow("headings: not an archive")
            << headerPrefix << Fault::notAnArchive() << QStringList{unreadable} << numbered << rows;
        QTest::newRow("headings: length not a number")
            << headerPrefix << Fault::lengthNotNumber() << QStringList{unreadable} << numbered << rows;
        QTest::newRow("headings: gone after the length")
            << headerPrefix << Fault::goneAfterLength() << QStringList{cutShort} << numbered << rows;

        QTest::newRow("rows: no reply")
            << rowsPrefix << Fault::noReply() << QStringList{receiveFailure} << labels << Table();
        QTest::newRow("rows: wrong keyword")
            << rowsPrefix << Fault::wrongKeyword(refusal.toStdString())
            << QStringList{"Error_Dialog: " + refusal, noResources} << labels << Table();
        QTest::newRow("rows: not an archive")
            << rowsPrefix << Fault::notAnArchive() << QStringList{unreadable} << labels << Table();
        QTest::newRow("rows: length not a number")
            << rowsPrefix << Fault::lengthNotNumber() << QStringList{unreadable} << labels << Table();
        QTest::newRow("rows: archive cut short")
            << rowsPrefix << Fault::cutArchive(40) << QStringList{unreadable} << labels << Table();
        QTest::newRow("rows: gone after the length")
            << rowsPrefix << Fault::goneAfterLength() << QStringList{cutShort} << labels << Table();
        QTest::newRow("both: no reply")
            << "GET MODULE " << Fault::noReply() << QStringList{receiveFailure, receiveFailure}
            << QStringList() << Table();
    }

    void serviceMisbehaves()
    {
        QFETCH(QString, prefix);
        QFETCH(Fault, fault);
        QFETCH(QStringList, told);
        QFETCH(QStringList, headings);
        QFETCH(Table, expected);
        service().setFault(prefix.toStdString(), fault);

        open();

        // Two requests are expected in every row, including those where the headings fail: the
        // first failure must not keep the dialog from asking for the rows.
        QVERIFY(service().waitForRequests(2, 5000));
        QCOMPARE(requestTexts(), (QStringList{"GET MODULE HEADER LABELS:postgresql:SEPARATE:plain",
                                              "GET MODULE RESOURCE LIST:postgresql:SEPARATE:plain"}));
        QCOMPARE(seenDialogs(), told);
        QCOMPARE(this->headings(), headings);
        QCOMPARE(cells(), expected);
        // Still usable: Ok gives nothing unless a row was chosen.
        if (!expected.isEmpty())
            table()->selectionModel()->clearCurrentIndex();
        QCOMPARE(pressOk(), QString());
    }

    void serviceMisbehavesThenRowChosen()
    {
        service().setFault(headerPrefix, Fault::notAnArchive());
        open();
        QCOMPARE(seenDialogs(), QStringList{QStringLiteral("Error_Dialog: ") + ToldTexts::unreadableAnswer()});
        clickCell(1, 2);
        QCOMPARE(pressOk(), QStringLiteral("archive"));
    }

    void serviceDoesNotTakeRequests()
    {
        // The service reads nothing; the queue to it is full.
        fillSendQueue(0);

        open();

        // Each of the two requests is tried and reported separately, and the constructor returns
        // even though the queue never empties.
        QCOMPARE(seenDialogs(), (QStringList{sendFailure, sendFailure}));
        QCOMPARE(headings(), QStringList());
        QCOMPARE(cells(), Table());
        QCOMPARE(pressOk(), QString());
    }

    // ------------------------------------------------------------ language

    void russian()
    {
        const QString qm = TestEnvironment::buildDir() + QStringLiteral("/langs/hvc_ru_RU.qm");
        QTranslator russian;
        QVERIFY2(russian.load(qm), qPrintable(qm));

        // Opened in English, then the language changes: the title keeps
        // the module's name.
        open();
        QVERIFY(QCoreApplication::installTranslator(&russian));
        // The language event is posted, not sent, so the title changes only when the event loop
        // runs; QTRY_COMPARE keeps it running until the text matches or time is up.
        QTRY_COMPARE(dialog->windowTitle(), QStringLiteral("Выбор: postgresql"));

        // Opened in Russian, the user is told in Russian.
        setResources({"Database"}, {});
        service().setFault(headerPrefix, Fault::noReply(1));
        open();
        // Removed before the remaining checks, so that a failing one does not leave the
        // application in Russian. The result is kept and verified on the next line.
        const bool removed = QCoreApplication::removeTranslator(&russian);
        QVERIFY(removed);
        // The list covers both times the dialog was opened. The English one had its three rows and
        // told nothing, so both entries come from the second: the lost headings, then the empty
        // list.
        QCOMPARE(seenDialogs(),
                 (QStringList{"Error_Dialog: Похоже, служба клиента Halvane сейчас не работает: не удалось "
                              "получить от неё ответ.",
                              "DialogInfo: На этом клиенте нет ресурсов модуля «postgresql»"}));
    }

    void missingQueueSendsNothing_data()
    {
        QTest::addColumn<bool>("withReceive");
        QTest::addColumn<bool>("withSend");
        QTest::newRow("neither") << false << false;
        // A send queue alone is not enough: the reply could not be read, so the request must not
        // go out at all.
        QTest::newRow("no receive queue") << false << true;
        QTest::newRow("no send queue") << true << false;
    }

    void missingQueueSendsNothing()
    {
        QFETCH(bool, withReceive);
        QFETCH(bool, withSend);
        // Whatever would be sent stays in the queue, where it can be seen.
        service().holdRequests(true);

        open(withReceive ? queues().receiveQueue() : nullptr, withSend ? queues().sendQueue() : nullptr);

        QCOMPARE(service().pendingRequests(), std::size_t(0));
        QCOMPARE(requestTexts(), QStringList());
        // A missing queue is passed over without a dialog, unlike a full one, which is reported
        // once per request in serviceDoesNotTakeRequests.
        QCOMPARE(seenDialogs(), QStringList());
        QCOMPARE(headings(), QStringList());
        QCOMPARE(cells(), Table());
        QCOMPARE(pressOk(), QString());
    }
};

QTEST_MAIN(TestModuleSelector)
#include "tst_module_selector.moc"
