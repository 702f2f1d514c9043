// The Tasks tab: the client's queue, or the autonomous queue.

#include "MainWindow.h"

void MainWindow::load_tasks_tab(bool) {}
