#pragma once

#include <QDialog>
#include <QDir>
#include <QPoint>

class QFileSystemModel;

namespace Ui {
class DialogFileSelector;
}

// Chooses a directory (or, with another filter, a file) on this host's file
// systems, where restored data is to go. The user can also create, rename
// and remove directories on the spot to prepare a target.
//
// The tree opens on a start directory (the home directory unless the caller
// names another), unfolded, in view and current, but not yet chosen: Ok is
// enabled only once the user has chosen an entry with an absolute path, so
// that a hasty Enter chooses nothing.
class DialogFileSelector : public QDialog
{
    Q_OBJECT

public:
    // Filters used by the callers.
    static constexpr QDir::Filters directoriesOnly = QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot;
    static constexpr QDir::Filters directoriesAndFiles =
        QDir::Dirs | QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot;

    // A null `filter` keeps the model's default one.
    DialogFileSelector(QWidget* parent, QFlags<QDir::Filter>* filter);
    ~DialogFileSelector() override;

    // Where the tree opens: `path` when it is an existing directory, else
    // the home directory.
    void setStartDirectory(const QString& path);
    QString startDirectory() const { return start; }

    // The full path of the entry that was chosen when Ok was pressed.
    QString getSelectedPath() const { return selectedPath; }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_buttonBox_accepted();
    void on_pushCreate_clicked();
    void slotCustomMenuRequested(QPoint pos);
    void slotAddItem();
    void slotRenameItem();
    void slotDeleteItem();

private:
    void createUI();
    QModelIndex chosenEntry() const;
    void updateOkButton();
    // Brings the start directory into view again once the directories
    // around it have been read (and sorted).
    void keepStartInView(const QString& loaded);

    Ui::DialogFileSelector* ui;
    QFileSystemModel* model;
    QString start;
    QString selectedPath;
};
