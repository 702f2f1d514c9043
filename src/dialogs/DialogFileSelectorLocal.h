#pragma once

#include "ExchangeRunner.h"

#include <boost/interprocess/ipc/message_queue.hpp>

#include <QDialog>
#include <QString>

namespace Ui {
class DialogFileSelectorLocal;
}

class QModelIndex;
class StringListModel;

// Browses the directories (or block devices) of the client host: the client
// service lists each directory, the user walks through them by double click
// and takes a path with Ok. The caller holds the exchange lock and keeps the
// queues open while the dialog runs. A listing that fails is told to the
// user and changes nothing: the directory shown stays the one listed last,
// so that the user can go elsewhere, take a path there or cancel. Ok gives
// only a path under a directory the client listed, or a drive root; while
// there is none (nothing was listed yet, or the list of drive roots is shown
// without a drive chosen) it is disabled.
class DialogFileSelectorLocal : public QDialog
{
    Q_OBJECT

public:
    using Queue = boost::interprocess::message_queue;

    // Lists `path` before it returns. `mode` is one of the browse modes of
    // ServiceRequests.
    // `runner`, when given, carries out the exchanges (the session's
    // thread) while this dialog waits with its window live.
    DialogFileSelectorLocal(QWidget* parent, Queue* receive, Queue* send, const QString& path, int mode,
                            ExchangeRunner* runner = nullptr);
    ~DialogFileSelectorLocal() override;

    // The directory shown, as the client listed it; once Ok was pressed, the
    // path chosen. Empty while nothing was listed, and while the list of
    // drive roots is shown.
    QString getSelectedPath() const;

    // Lists the directory shown again, or, while nothing was listed, the
    // path the dialog was opened with; true when the list shown was
    // replaced.
    bool GetCatalogInfo();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_treeView_doubleClicked(const QModelIndex& index);
    void on_buttonBox_accepted();

private:
    // Lists `path` and shows its entries; true when it did. Otherwise the
    // user has been told why (unless there are no queues to ask over), and
    // the directory and the list shown stay as they were.
    bool listCatalog(const QString& path);
    // What the request names of `path`: under the drive roots, only the
    // drive root.
    static QString requestedPath(const QString& path);
    // What Ok gives for the row that is current: the directory shown, an
    // entry of it, or a drive root; empty when there is nothing to give.
    QString chosenPath() const;
    void updateOkButton();
    void showError(const QString& text);

    Ui::DialogFileSelectorLocal* ui;
    Queue* receive_queue;
    Queue* send_queue;
    ExchangeRunner* runner_ = nullptr;
    // Where the dialog was opened, until a listing succeeds.
    QString start_path;
    // The directory listed last; empty while nothing was listed.
    QString current_path;
    int browse_mode;
    StringListModel* list_model = nullptr;
};
