#include "ManagerEntry.h"

#include "MainWindow.h"
#include "SystemLayout.h"

#include <QApplication>
#include <QIcon>

#include <boost/filesystem/path.hpp>
#include <boost/locale/generator.hpp>

#include <iostream>
#include <stdexcept>

int ManagerEntry::run(int argc, char** argv)
{
    try {
        // File names convert as UTF-8.
        boost::locale::generator generator;
        boost::filesystem::path::imbue(generator("ru_RU.UTF-8"));
    } catch (const std::runtime_error& e) {
        std::cerr << "Error: exception during startup:" << e.what() << std::endl;
        return 1;
    }

    // Sizes follow the screen's density: on a dense screen the window, its
    // fonts and its pictures grow alike, by the screen's own factor (1.5
    // too, not rounded to 1 or 2), instead of coming out tiny.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The window belongs to its menu entry: Wayland docks match the entry's
    // name, X11 ones the window class (the entry's StartupWMClass), which is
    // the application name. Both are fixed here, so that a copy of the
    // program started under another name is still the same entry.
    QCoreApplication::setApplicationName(QStringLiteral("hvc"));
    QGuiApplication::setDesktopFileName(QStringLiteral(HVC_APP_ID));
    QApplication application(argc, argv);
    QApplication::setWindowIcon(
        QIcon(QString::fromStdString(SystemLayout::path("rc/icons/Halvane-blue.ico"))));

    MainWindow window(nullptr);
    if (window.startup_exit_code() != 0)
        return window.startup_exit_code();
    window.show();
    return QApplication::exec();
}
