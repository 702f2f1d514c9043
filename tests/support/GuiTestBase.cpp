#include "GuiTestBase.h"

#include "ClientSession.h"
#include "MainWindow.h"
#include "MessageBar.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "SystemLayout.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

GuiTestBase::GuiTestBase(QObject* parent) : ServiceTestBase(parent) {}

GuiTestBase::~GuiTestBase() = default;

void GuiTestBase::cleanup()
{
    // A manager that ended asked the application to quit. Outside the
    // application's own loop that request stays, and every event loop of
    // the tests after it (and of their windows' waits) would return at
    // once; entering and leaving the application's loop clears it.
    const bool managerEnded = window_ && window_->startup_exit_code() != 0;
    // The window goes first, while the driver and the service are still
    // there.
    window_.reset();
    if (managerEnded) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    ServiceTestBase::cleanup();
}

MainWindow& GuiTestBase::window()
{
    if (!window_) {
        driver();
        window_ = std::make_unique<MainWindow>();
        bar_told_.clear();
        bar_told_details_.clear();
        if (MessageBar* bar = window_->findChild<MessageBar*>(QStringLiteral("messageBar")))
            connect(bar, &MessageBar::told, this, [this](const QString& text, const QString& details) {
                bar_told_ << text;
                bar_told_details_ << details;
            });
    }
    return *window_;
}

MessageBar* GuiTestBase::messageBar()
{
    return child<MessageBar>(QStringLiteral("messageBar"));
}

bool GuiTestBase::barShown()
{
    MessageBar* bar = messageBar();
    return bar && bar->isVisibleTo(&window());
}

QString GuiTestBase::barText()
{
    MessageBar* bar = messageBar();
    QLabel* text = bar ? bar->findChild<QLabel*>(QStringLiteral("messageText")) : nullptr;
    return barShown() && text ? text->text() : QString();
}

void GuiTestBase::clearBarTold()
{
    bar_told_.clear();
    bar_told_details_.clear();
}

bool GuiTestBase::showWindow()
{
    window().show();
    return QTest::qWaitForWindowExposed(&window());
}

QObject* GuiTestBase::windowObject()
{
    return &window();
}

QAction* GuiTestBase::action(const QString& name)
{
    return child<QAction>(name);
}

QTableView* GuiTestBase::tableView(const QString& name)
{
    return child<QTableView>(name);
}

QTableView* GuiTestBase::archivesTable()
{
    return tableView(QStringLiteral("tableViewArchives"));
}

QTabWidget* GuiTestBase::tabWidget()
{
    return child<QTabWidget>(QStringLiteral("tabWidget"));
}

int GuiTestBase::currentTab()
{
    return tabWidget()->currentIndex();
}

bool GuiTestBase::triggerAction(const QString& name)
{
    QAction* found = action(name);
    if (!found) {
        qWarning("GuiTestBase: the window has no action '%s'", qPrintable(name));
        return false;
    }
    if (!found->isVisible()) {
        qWarning("GuiTestBase: '%s' is hidden, a user cannot choose it", qPrintable(name));
        return false;
    }
    if (!found->isEnabled()) {
        qWarning("GuiTestBase: '%s' is disabled, a user cannot choose it", qPrintable(name));
        return false;
    }
    found->trigger();
    return true;
}

bool GuiTestBase::waitForAction(const QString& name, int timeoutMs)
{
    return QTest::qWaitFor(
        [this, &name]() {
            QAction* found = action(name);
            return found && found->isVisible() && found->isEnabled();
        },
        timeoutMs);
}

bool GuiTestBase::waitForArchiveRows(int rows, int timeoutMs)
{
    QTableView* view = archivesTable();
    return QTest::qWaitFor([view, rows]() { return view->model() && view->model()->rowCount() >= rows; },
                           timeoutMs);
}

bool GuiTestBase::selectArchive(const QString& id)
{
    if (!waitForArchiveRows())
        return false;
    QTableView* view = archivesTable();
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        if (view->model()->index(row, 0).data().toString().trimmed() == id) {
            view->selectRow(row);
            return true;
        }
    }
    qWarning("GuiTestBase: no archive with the id '%s'", qPrintable(id));
    return false;
}

bool GuiTestBase::doubleClickFirstArchive()
{
    if (!waitForArchiveRows())
        return false;
    QTableView* view = archivesTable();
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    // A double click: a click, then the second press.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    return true;
}

int GuiTestBase::greetingsReceived()
{
    int count = 0;
    for (const std::string& text : service().requestTexts())
        if (text.rfind("HELLO:", 0) == 0)
            ++count;
    return count;
}

bool GuiTestBase::waitForRefreshCycles(int cycles, int timeoutMs)
{
    // A cycle may wait for the whole exchange deadline before it is over,
    // and the one under way when the wait begins comes first.
    if (timeoutMs < 0)
        timeoutMs = 5000 + (cycles + 1) * (2 * SystemLayout::refreshIntervalMs() +
                                           1000 * SystemLayout::deadlineSeconds());
    const int target = greetingsReceived() + cycles;
    // The greeting opens a cycle; the cycle is over once its answer is
    // back from the session's thread and shown.
    return QTest::qWaitFor([this, target]() { return greetingsReceived() >= target && refreshIdle(); },
                           timeoutMs);
}

bool GuiTestBase::refreshIdle()
{
    const ClientSession* session = window_ ? window_->findChild<ClientSession*>() : nullptr;
    return !session || !session->postedWorkPending();
}

bool GuiTestBase::waitForRefreshPeriods(int periods)
{
    QTimer witness;
    QSignalSpy fired(&witness, &QTimer::timeout);
    witness.start(SystemLayout::refreshIntervalMs());
    return QTest::qWaitFor([&fired, periods]() { return fired.count() >= periods; },
                           5000 + 2 * periods * SystemLayout::refreshIntervalMs());
}

QWidget* GuiTestBase::busyIndicator()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* widget : windows) {
        if (widget->isVisible() && widget->inherits("BusyDialog"))
            return widget;
    }
    return nullptr;
}
