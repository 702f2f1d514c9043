// The local tabs: the local schedule file and the restriction lists.

#include "MainWindow.h"

void MainWindow::load_local_schedule_tab() {}

void MainWindow::load_restriction_list_tab() {}

void MainWindow::saveLocalScheduleIfChanged() {}

void MainWindow::saveRestrictionListIfChanged() {}

void MainWindow::on_tableViewLocalSchedule_doubleClicked(const QModelIndex&) {}

void MainWindow::slotCustomMenuRequestedLS(QPoint) {}

void MainWindow::slotAddItemLS() {}

void MainWindow::slotDeleteItemLS() {}

void MainWindow::slotSaveLS() {}

void MainWindow::slotReloadLS() {}

void MainWindow::slotCustomMenuRequestedLRL(QPoint) {}

void MainWindow::slotAddItemLRL() {}

void MainWindow::slotDeleteItemLRL() {}

void MainWindow::slotSaveLRL() {}

void MainWindow::on_comboLRL_resourceType_currentIndexChanged(const QString&) {}

void MainWindow::on_listViewLRL_doubleClicked(const QModelIndex&) {}
