// An archive's file list and the restore of chosen files.

#include "MainWindow.h"

void MainWindow::on_tableViewArchives_doubleClicked(const QModelIndex&)
{
}
