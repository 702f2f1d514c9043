/*
 * Shows this host's file systems in a tree and keeps the path highlighted when Ok is pressed. Both
 * that result and the edits made on the spot go through chosenEntry, so an entry that is merely
 * current, not highlighted, is neither returned nor changed. The Create button and the context
 * menu share one slot for new directories.
 */
#include "DialogFileSelector.h"
#include "ui_DialogFileSelector.h"

#include <QEvent>
#include <QFileSystemModel>
#include <QMenu>

DialogFileSelector::DialogFileSelector(QWidget* parent, QFlags<QDir::Filter>* filter)
    : QDialog(parent), ui(new Ui::DialogFileSelector), model(new QFileSystemModel(this))
{
    ui->setupUi(this);
    model->setRootPath(QString());
    if (filter)
        model->setFilter(*filter);
    createUI();
}

DialogFileSelector::~DialogFileSelector()
{
    delete ui;
}

void DialogFileSelector::createUI()
{
    // QFileSystemModel is read-only by default, and its entries then refuse the in-place editing
    // that slotRenameItem starts.
    model->setReadOnly(false);
    ui->treeView->setModel(model);
    ui->treeView->setColumnWidth(0, 300);
    ui->treeView->setSortingEnabled(true);
    ui->treeView->sortByColumn(0, Qt::AscendingOrder);
    ui->treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeView, &QWidget::customContextMenuRequested, this,
            &DialogFileSelector::slotCustomMenuRequested);
}

QModelIndex DialogFileSelector::chosenEntry() const
{
    // The view makes its first row current when it gets the focus, without
    // highlighting it; only an entry the user can see as chosen counts.
    const QModelIndex current = ui->treeView->currentIndex();
    if (current.isValid() && ui->treeView->selectionModel()->isSelected(current))
        return current;
    return QModelIndex();
}

void DialogFileSelector::on_buttonBox_accepted()
{
    const QModelIndex chosen = chosenEntry();
    // With nothing highlighted the path becomes empty, which is how a caller can tell that Ok
    // chose nothing.
    selectedPath = chosen.isValid() ? model->filePath(chosen) : QString();
}

void DialogFileSelector::on_pushCreate_clicked()
{
    slotAddItem();
}

void DialogFileSelector::slotCustomMenuRequested(QPoint pos)
{
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this function; it deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("&Add dir"), this, &DialogFileSelector::slotAddItem);
    menu->addAction(tr("&Rename"), this, &DialogFileSelector::slotRenameItem);
    menu->addAction(tr("&Delete"), this, &DialogFileSelector::slotDeleteItem);
    menu->popup(ui->treeView->viewport()->mapToGlobal(pos));
}

void DialogFileSelector::slotAddItem()
{
    // The directory is made inside the highlighted entry. If that already holds a "New dir", mkdir
    // creates nothing and the tree stays as it was.
    const QModelIndex current = chosenEntry();
    if (current.isValid())
        model->mkdir(current, QStringLiteral("New dir"));
}

void DialogFileSelector::slotRenameItem()
{
    const QModelIndex current = chosenEntry();
    // This only opens the editor; the rename itself happens in the model once the user commits the
    // new name.
    if (current.isValid())
        ui->treeView->edit(current);
}

void DialogFileSelector::slotDeleteItem()
{
    // Only an empty directory goes; anything else stays as it is.
    const QModelIndex current = chosenEntry();
    if (current.isValid())
        model->rmdir(current);
}

void DialogFileSelector::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
