#include "MainWindow.h"

#include <QtGlobal>

// Untranslated texts of the mode label; each is translated in the main
// window's context whenever it is shown.

const std::array<const char*, 2> MainWindow::Mode_strings{
    QT_TRANSLATE_NOOP("MainWindow", "Autonomous mode"),
    QT_TRANSLATE_NOOP("MainWindow", "Client-server mode"),
};
