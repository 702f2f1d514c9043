#include "MainWindow.h"

#include <QtGlobal>

// Untranslated texts of the mode label and the table headers; each is
// translated in the main window's context whenever it is shown.

const std::array<const char*, 2> MainWindow::Mode_strings{
    QT_TRANSLATE_NOOP("MainWindow", "Autonomous mode"),
    QT_TRANSLATE_NOOP("MainWindow", "Client-server mode"),
};

const std::array<const char*, 11> MainWindow::LS_strings{
    QT_TRANSLATE_NOOP("MainWindow", "Resource type"), QT_TRANSLATE_NOOP("MainWindow", "Minute"),
    QT_TRANSLATE_NOOP("MainWindow", "Hour"),          QT_TRANSLATE_NOOP("MainWindow", "Day of month"),
    QT_TRANSLATE_NOOP("MainWindow", "Month"),         QT_TRANSLATE_NOOP("MainWindow", "Day of week"),
    QT_TRANSLATE_NOOP("MainWindow", "Resource"),      QT_TRANSLATE_NOOP("MainWindow", "Type"),
    QT_TRANSLATE_NOOP("MainWindow", "Crypt"),         QT_TRANSLATE_NOOP("MainWindow", "Script"),
    QT_TRANSLATE_NOOP("MainWindow", "Name of rule"),
};

const std::array<const char*, 2> MainWindow::LRL_strings{
    QT_TRANSLATE_NOOP("MainWindow", "Block device"),
    QT_TRANSLATE_NOOP("MainWindow", "File system"),
};
