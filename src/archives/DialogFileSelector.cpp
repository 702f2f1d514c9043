#include "DialogFileSelector.h"
#include "ui_DialogFileSelector.h"

#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

DialogFileSelector::DialogFileSelector(QWidget* parent, QFlags<QDir::Filter>* filter)
    : QDialog(parent), ui(new Ui::DialogFileSelector), model(new QFileSystemModel(this))
{
    ui->setupUi(this);
    model->setRootPath(QString());
    if (filter)
        model->setFilter(*filter);
    createUI();
    setStartDirectory(QString());
}

DialogFileSelector::~DialogFileSelector()
{
    delete ui;
}

void DialogFileSelector::createUI()
{
    model->setReadOnly(false);
    ui->treeView->setModel(model);
    ui->treeView->setColumnWidth(0, 300);
    ui->treeView->setSortingEnabled(true);
    ui->treeView->sortByColumn(0, Qt::AscendingOrder);
    ui->treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->treeView, &QWidget::customContextMenuRequested, this,
            &DialogFileSelector::slotCustomMenuRequested);
    // Ok follows the choice, and the entry chosen may be renamed or go.
    connect(ui->treeView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DialogFileSelector::updateOkButton);
    connect(ui->treeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &DialogFileSelector::updateOkButton);
    connect(model, &QFileSystemModel::fileRenamed, this, &DialogFileSelector::updateOkButton);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &DialogFileSelector::updateOkButton);
    connect(model, &QFileSystemModel::directoryLoaded, this, &DialogFileSelector::keepStartInView);
    // The keys move about the tree from the start.
    ui->treeView->setFocus(Qt::OtherFocusReason);
    updateOkButton();
}

void DialogFileSelector::setStartDirectory(const QString& path)
{
    const QFileInfo wanted(path);
    start = !path.isEmpty() && wanted.isAbsolute() && wanted.isDir() ? wanted.absoluteFilePath()
                                                                     : QDir::homePath();
    const QModelIndex index = model->index(start);
    if (!index.isValid())
        return;
    for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
        ui->treeView->expand(above);
    ui->treeView->expand(index);
    // Current, so that the keys start there, but not chosen.
    ui->treeView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::Clear);
    ui->treeView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    updateOkButton();
}

void DialogFileSelector::keepStartInView(const QString& loaded)
{
    const QModelIndex index = model->index(start);
    if (!index.isValid() || ui->treeView->currentIndex() != index)
        return;
    // The directory itself, or one above it: their rows move it as they come.
    const QString above = loaded.endsWith(QLatin1Char('/')) ? loaded : loaded + QLatin1Char('/');
    if (loaded == start || start.startsWith(above))
        ui->treeView->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void DialogFileSelector::updateOkButton()
{
    const QModelIndex chosen = chosenEntry();
    const bool usable = chosen.isValid() && QDir::isAbsolutePath(model->filePath(chosen));
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(usable);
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
    const QString path = chosen.isValid() ? model->filePath(chosen) : QString();
    selectedPath = QDir::isAbsolutePath(path) ? path : QString();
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
