// The client password: its presence at start-up and changing it.

#include "MainWindow.h"

bool MainWindow::does_server_have_client_password()
{
    return true;
}

void MainWindow::run_change_password_dialog()
{
}
