#pragma once

#include "RefreshCycle.h"
#include "TaskFollower.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>

class QAbstractItemView;
class QAction;
class QTableView;
class ServiceCapabilities;
class ServiceOperations;

// One tab of the main window: its views, its lists and what the Action menu
// does on it. A page reaches the client service through the operations and
// the capabilities the window shares, never through another page.
class TabPage : public QWidget
{
    Q_OBJECT

public:
    // The five tabs, in the order of the window.
    enum Tab
    {
        Archives = RefreshCycle::Archives,
        Schedule = RefreshCycle::Schedule,
        Tasks = RefreshCycle::Tasks,
        LocalSchedule,
        LocalRestrictions,
    };

    // One entry of the Action menu on this page: its text (empty keeps the
    // form's) and what it does; an entry without a handler is hidden, and
    // so is its shortcut. The menu is disabled on a page with no entries.
    struct Action
    {
        QString text;
        std::function<void()> handler;
    };
    // The page's row of the Action menu's table.
    struct ActionRow
    {
        Action add, remove, restore, save, verify, reload;
    };
    // The window's entries of the Action menu, for pages that enable them.
    struct MenuActions
    {
        QAction* add;
        QAction* remove;
        QAction* restore;
        QAction* save;
        QAction* verify;
        QAction* reload;
    };

    explicit TabPage(QWidget* parent = nullptr);
    // What the page works with; the window gives it before anything else.
    void attach(ServiceOperations& operations, ServiceCapabilities& capabilities);

    // The views' settings and models, once start-up has gone through.
    virtual void createViews() {}

    // The page's row of the Action menu, its texts in the current language.
    virtual ActionRow actionRow() = 0;
    // Enables the entries that need a selection, while the page is in front.
    virtual void updateActions(const MenuActions& actions) { (void)actions; }

    // The refresh: what the page asks for, and what came of it. `force`
    // rebuilds the tables even when their lists did not change.
    virtual void preparePlan(RefreshCycle::Plan& plan) const { (void)plan; }
    virtual void applyRefresh(const RefreshCycle::Plan& plan, bool force, RefreshCycle::Result& result)
    {
        (void)plan;
        (void)force;
        (void)result;
    }
    // The lists shown are forgotten (the service is away); the same list,
    // once it comes again, fills the tables.
    virtual void clearLists() {}
    // The models of the work mode the capabilities tell.
    virtual void applyMode() {}
    // The service was restarted in the other mode: the lists of the mode
    // left are forgotten.
    virtual void modeSwitched() {}
    // The modules and algorithms are known.
    virtual void applyCapabilities() {}
    // The table headers in the current language.
    virtual void retranslateHeaders() {}

    // The local files: read at every refresh while the page is in front.
    virtual void loadLocalFile() {}
    // The page leaves the front: an editor open in it is closed.
    virtual void leave() {}
    // What was told of the page's file may be told again.
    virtual void forgetToldFailures() {}
    // Unsaved edits, and their save when there are any: false when edits
    // remain unsaved (a save failed).
    virtual bool hasPendingEdits() const { return false; }
    virtual bool savePendingEdits() { return true; }

    // The settings every table of the window shares.
    static void commonViewSettings(QTableView* view);
    // Whether `view` has a selected row.
    static bool hasSelection(const QAbstractItemView* view);

signals:
    // The user asked for the lists to be fetched again and shown, changed
    // or not.
    void reloadRequested();
    // The page's edits were made, saved or dropped.
    void pendingEditsChanged();
    // The page wants tab `tab` in front.
    void tabWanted(int tab);
    // The service answered `reply` to an operation of the page that puts a
    // task on `resource` into the queue.
    void taskRequested(TaskFollower::Operation operation, const QString& resource, const QString& reply);

protected:
    // Translates every text of `table` in the page's context and sets them
    // as the model's headers.
    template <class Model, std::size_t N>
    void setHeaders(Model* model, const std::array<const char*, N>& table) const
    {
        model->setHorizontalHeaderLabels(headerTexts(table.data(), table.size()));
    }
    QStringList headerTexts(const char* const* texts, std::size_t count) const;

    ServiceOperations* operations_ = nullptr;
    ServiceCapabilities* capabilities_ = nullptr;
};
