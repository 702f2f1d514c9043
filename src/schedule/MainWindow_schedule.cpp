// The Schedule tab: the global schedule rules that concern this client.

#include "MainWindow.h"

void MainWindow::load_schedule_tab(bool) {}

void MainWindow::slotCustomMenuRequestedGS(QPoint) {}

void MainWindow::slotAddItemGS() {}

void MainWindow::slotDeleteItemGS() {}

void MainWindow::slotReloadGS()
{
    load_tables(true);
}
