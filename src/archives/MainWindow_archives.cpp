// The Archives tab: its refresh, its context menu and what is done to an
// archive.

#include "MainWindow.h"

void MainWindow::load_archives_tab(bool)
{
}

void MainWindow::slotCustomMenuRequestedAR(QPoint)
{
}

void MainWindow::slotUrgentBackupItemAR()
{
}

void MainWindow::slotRestoreItemAR()
{
}

void MainWindow::slotDeleteItemAR()
{
}

void MainWindow::slotVerifyItemAR()
{
}

void MainWindow::slotReloadAR()
{
    load_tables(true);
}

void MainWindow::on_tableViewArchives_doubleClicked(const QModelIndex&)
{
}
