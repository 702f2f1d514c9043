#pragma once

#include "serialized_path.h"

#include <boost/interprocess/ipc/message_queue.hpp>

#include <QDialog>
#include <QString>

#include <vector>

namespace Ui {
class DialogFileSelectorLocal;
}

class QModelIndex;
class StringListModel;

// Browses the directories (or block devices) of the client host: the client
// service lists each directory, the user walks through them by double click
// and takes a path with Ok. The caller holds the exchange lock and keeps the
// queues open while the dialog runs. A failed listing is told to the user and
// leaves the dialog open, so that the user can go elsewhere, take the path
// or cancel.
class DialogFileSelectorLocal : public QDialog
{
    Q_OBJECT

public:
    using Queue = boost::interprocess::message_queue;

    // Lists `path` before it returns. `mode` is one of the browse modes of
    // ServiceRequests.
    DialogFileSelectorLocal(QWidget* parent, Queue* receive, Queue* send, const QString& path, int mode);
    ~DialogFileSelectorLocal() override;

    // The directory shown; once Ok was pressed, the path chosen.
    QString getSelectedPath() const;

    // Lists the current path; true when the list shown was replaced.
    bool GetCatalogInfo();

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_treeView_doubleClicked(const QModelIndex& index);
    void on_buttonBox_accepted();

private:
    enum class Listing
    {
        Listed,
        // The exchange failed: the list is gone, the path is the one asked.
        Failed,
        // Nothing was listed and nothing changed: the path and the list
        // stay as they were.
        Unchanged,
    };
    // Lists `path` and shows its entries.
    Listing listCatalog(const QString& path);
    // What the request names of `path`: under the drive roots, only the
    // drive root.
    static QString requestedPath(const QString& path);
    void dropList();
    void showError(const QString& text);

    Ui::DialogFileSelectorLocal* ui;
    Queue* receive_queue;
    Queue* send_queue;
    QString current_path;
    int browse_mode;
    std::vector<serialized_path> entries;
    StringListModel* list_model = nullptr;
};
