#include "ManagerEntry.h"

#include "MainWindow.h"
#include "SystemLayout.h"
#include "TerminationSignals.h"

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

    // Asked to end while it starts (in the lock wait, say), it ends there
    // too, with nothing yet to save.
    TerminationSignals termination;
    bool endedEarly = false;
    QMetaObject::Connection early =
        QObject::connect(&termination, &TerminationSignals::received, [&endedEarly] {
            endedEarly = true;
            QCoreApplication::exit(0);
        });
    MainWindow window(nullptr);
    // Asked to end while it started, what start-up did not finish is no
    // failure: the start-up's exchanges were given up for it.
    if (endedEarly)
        return 0;
    if (window.startup_exit_code() != 0)
        return window.startup_exit_code();
    QObject::disconnect(early);
    QObject::connect(&termination, &TerminationSignals::received, &window, &MainWindow::endOnSignal);
    QObject::connect(&window, &MainWindow::endRequested, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
