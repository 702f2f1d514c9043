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

    // The full path of the entry that was current when Ok was pressed.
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

    Ui::DialogFileSelector* ui;
    QFileSystemModel* model;
    QString selectedPath;
};
