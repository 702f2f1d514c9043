#pragma once

#include "FileListing.h"
#include "model_files_in_archive.h"

#include <QDialog>
#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <string>
#include <vector>

namespace Ui {
class Dialog_list_files;
}

// The files inside an archive, one row per entry of its listing. The user
// can narrow the list by file name, select rows, and ask for the selected
// files to be restored; the dialog itself sends nothing. It keeps the whole
// listing (handed over, never copied) for its lifetime, so every search
// filters the same lines.
class Dialog_List_Files : public QDialog
{
    Q_OBJECT

public:
    Dialog_List_Files(QWidget* parent, FileListing lines);
    ~Dialog_List_Files() override;

    // Shows the entries of `lines` whose file name is empty or holds
    // `pattern`, in line order. The dialog passes its own complete listing,
    // which the table then shows without copying it.
    void load_table(const FileListing& lines, QString pattern, bool case_sensitive);

    // The file names of the rows chosen with "Restore...", in the order of
    // the selection; empty when the dialog was closed otherwise.
    std::vector<std::string> get_selected_files() const { return selected_files; }
    // The same, handed over rather than copied: there may be millions.
    std::vector<std::string> take_selected_files()
    {
        std::vector<std::string> taken;
        taken.swap(selected_files);
        return taken;
    }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushClose_clicked();
    void slotCustomMenu(QPoint pos);
    void slotSelectAll();
    void slotClearAll();
    void on_tableView_clicked(const QModelIndex& index);
    void on_pushRestoreSelected_clicked();
    void on_pushSearch_clicked();

private:
    // "Restore..." shows whenever some row is selected, however the
    // selection came about.
    void updateRestoreButton();

    Ui::Dialog_list_files* ui;
    FileListing lines;
    model_files_in_archive model;
    std::vector<std::string> selected_files;
};
