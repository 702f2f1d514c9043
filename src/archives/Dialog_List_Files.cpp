/*
 * Shows a listing in a table and gathers the names of the rows to restore. The model reads the
 * dialog's own lines through a pointer, and each search filters those lines anew. Restoring fills
 * selected_files and accepts the dialog, after which the caller collects the names; Close empties
 * them and rejects.
 */
#include "Dialog_List_Files.h"
#include "ui_Dialog_List_Files.h"

#include "Dialog_Search_Pattern.h"
#include "FileNameMatcher.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QMenu>

Dialog_List_Files::Dialog_List_Files(QWidget* parent, FileListing lines)
    : QDialog(parent), ui(new Ui::Dialog_list_files), lines(std::move(lines))
{
    ui->setupUi(this);
    ui->tableView->setModel(&model);
    connect(ui->tableView, &QWidget::customContextMenuRequested, this, &Dialog_List_Files::slotCustomMenu);
    // The selection model comes into being with setModel, so this connection has to follow it.
    // Another setModel call would bring a new selection model without the connection.
    connect(ui->tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &Dialog_List_Files::updateRestoreButton);
    // The member has to be named through this: the parameter of the same name was moved from in
    // the initializer list and is empty by now.
    load_table(this->lines, QString(), false);

    // The desktop's key for finding opens the search, as its button does.
    auto* find = new QAction(this);
    find->setShortcuts(QKeySequence::Find);
    addAction(find);
    connect(find, &QAction::triggered, ui->pushSearch, &QAbstractButton::click);
}

Dialog_List_Files::~Dialog_List_Files()
{
    delete ui;
}

void Dialog_List_Files::load_table(const FileListing& lines, QString pattern, bool case_sensitive)
{
    // The model receives only the address, so the listing passed in must stay alive and in place
    // while the table shows it.
    model.show(&lines, FileNameMatcher(pattern, case_sensitive));
    // The rows come in line order: no column is sorted.
    ui->tableView->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    ui->tableView->resizeColumnsToContents();
    // A new list has no selection.
    updateRestoreButton();
}

void Dialog_List_Files::updateRestoreButton()
{
    const QItemSelectionModel* selection = ui->tableView->selectionModel();
    ui->pushRestoreSelected->setVisible(selection && selection->hasSelection());
}

void Dialog_List_Files::on_pushClose_clicked()
{
    selected_files.clear();
    reject();
}

void Dialog_List_Files::slotCustomMenu(QPoint pos)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Select all"), this, &Dialog_List_Files::slotSelectAll);
    menu->addAction(tr("&Clear all"), this, &Dialog_List_Files::slotClearAll);
    menu->popup(ui->tableView->viewport()->mapToGlobal(pos));
}

void Dialog_List_Files::slotSelectAll()
{
    ui->tableView->selectAll();
}

void Dialog_List_Files::slotClearAll()
{
    ui->tableView->clearSelection();
}

void Dialog_List_Files::on_tableView_clicked(const QModelIndex&)
{
    updateRestoreButton();
}

void Dialog_List_Files::on_pushRestoreSelected_clicked()
{
    // The rows as the selection model lists them (QItemSelectionModel::
    // selectedRows), without building an index for each of them: with every
    // row of a whole system selected those would cost more than the names.
    const QItemSelectionModel* selection = ui->tableView->selectionModel();
    // One flag per shown row, because a selection may hold several ranges that touch the same row.
    // If column 0 of rows 2 and 3 is one range and their remaining columns are another, the first
    // range takes both rows and the second skips them.
    std::vector<bool> listed(static_cast<std::size_t>(model.rowCount()), false);
    selected_files.clear();
    for (const QItemSelectionRange& range : selection->selection()) {
        // A range from the first to the last column proves its rows selected, which saves an
        // isRowSelected call per row when everything is selected.
        const bool wholeRows = range.left() == 0 && range.right() == model.columnCount() - 1;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (listed[static_cast<std::size_t>(row)])
                continue;
            // Marked before the test, since isRowSelected looks at the whole selection: a row that
            // fails here would fail again from any other range.
            listed[static_cast<std::size_t>(row)] = true;
            if (wholeRows || selection->isRowSelected(row, QModelIndex()))
                selected_files.push_back(model.fileName(row));
        }
    }
    accept();
}

void Dialog_List_Files::on_pushSearch_clicked()
{
    Dialog_Search_Pattern search(nullptr);
    // Cancelling keeps the present rows and button colour, while accepting an empty pattern lists
    // every entry again.
    if (search.exec() != QDialog::Accepted)
        return;
    const QString pattern = search.get_pattern();
    load_table(lines, pattern, search.is_case_sensitive());
    // Red while a filter is in force.
    ui->pushSearch->setStyleSheet(pattern.isEmpty() ? QStringLiteral("background-color: white")
                                                    : QStringLiteral("background-color: red"));
}

void Dialog_List_Files::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
