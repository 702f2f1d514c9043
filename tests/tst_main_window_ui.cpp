// The main window as a user meets it: the Action menu following the tab, the
// language menu and the settings file it writes, and closing the window.

#include "MainWindow.h"
#include "ModalDriver.h"
#include "ServiceSimulator.h"
#include "TestEnvironment.h"
#include "TestScenarios.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

namespace {

QAction* action(MainWindow& w, const char* name)
{
    return w.findChild<QAction*>(QLatin1String(name));
}

QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestMainWindowUi : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<hvsim::ServiceSimulator> service;
    std::unique_ptr<ModalDriver> driver;

    // The built translations, installed under the test's root.
    void installTranslations()
    {
        const QString langs = env->root() + QStringLiteral("/rc/langs");
        QVERIFY(QDir().mkpath(langs));
        for (const QString& name : {QStringLiteral("hvc_ru_RU.qm"), QStringLiteral("hvc_en_US.qm")})
            QVERIFY(QFile::copy(TestEnvironment::buildDir() + QStringLiteral("/langs/") + name,
                                langs + QStringLiteral("/") + name));
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        service = std::make_unique<hvsim::ServiceSimulator>(TestScenarios::clientServer());
        QVERIFY(service->start());
        driver = std::make_unique<ModalDriver>();
    }
    void cleanup()
    {
        driver.reset();
        service.reset();
        env.reset();
    }

    void actionsFollowTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("menu");
        // Empty: hidden.
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("save");
        QTest::addColumn<bool>("verify");
        QTest::newRow("Archives") << 0 << true << "Urgent backup..."
                                  << "Delete archive"
                                  << "Restore archive"
                                  << "" << true;
        QTest::newRow("Schedule") << 1 << true << "Add rule..."
                                  << "Delete rule"
                                  << ""
                                  << "" << false;
        QTest::newRow("Tasks") << 2 << false << ""
                               << ""
                               << ""
                               << "" << false;
        QTest::newRow("Local Schedule") << 3 << true << "Add rule..."
                                        << "Delete rule"
                                        << ""
                                        << "Save local schedule" << false;
        QTest::newRow("Local Restrictions") << 4 << true << "Add restriction..."
                                            << "Delete restriction"
                                            << ""
                                            << "Save restrictions" << false;
    }
    void actionsFollowTheTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, menu);
        QFETCH(bool, verify);
        MainWindow w;
        auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("tabWidget"));
        // Arrive from another tab, so that the change always happens.
        tabs->setCurrentIndex(tab == 2 ? 4 : 2);
        tabs->setCurrentIndex(tab);
        QCOMPARE(w.findChild<QMenu*>(QStringLiteral("menuAction"))->isEnabled(), menu);
        const auto shown = [](QAction* a) { return a->isVisible() ? a->text() : QString(); };
        QTEST(shown(action(w, "actionAdd")), "add");
        QTEST(shown(action(w, "actionDelete")), "remove");
        QTEST(shown(action(w, "actionRestore")), "restore");
        QTEST(shown(action(w, "actionSave")), "save");
        QCOMPARE(action(w, "actionVerify")->isVisible(), verify);
    }

    void settingsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ru");
        QTest::addColumn<bool>("eng");
        QTest::newRow("no file") << QByteArray() << "ru_RU" << true << false;
        QTest::newRow("as the manager writes it") << QByteArray("LANG  en_US\n") << "en_US" << false << true;
        QTest::newRow("one blank") << QByteArray("LANG en_US\n") << "en_US" << false << true;
        QTest::newRow("white space around")
            << QByteArray("  LANG \t  en_US  \r\n") << "en_US" << false << true;
        QTest::newRow("no line end") << QByteArray("LANG en_US") << "en_US" << false << true;
        QTest::newRow("last line wins") << QByteArray("LANG en_US\nLANG ru_RU\n") << "ru_RU" << true << false;
        QTest::newRow("another code") << QByteArray("LANG de_DE\n") << "de_DE" << true << false;
        QTest::newRow("no blank after the word") << QByteArray("LANGen_US\n") << "ru_RU" << true << false;
        QTest::newRow("other lines only")
            << QByteArray("THEME dark\n# LANG en_US\n") << "ru_RU" << true << false;
        QTest::newRow("empty file") << QByteArray("") << "ru_RU" << true << false;
    }
    void settingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        QFETCH(bool, ru);
        QFETCH(bool, eng);
        if (!content.isNull())
            writeFile(env->settingsFile(), content);
        MainWindow w;
        QCOMPARE(w.user_settings().language, language);
        QCOMPARE(action(w, "actionRu")->isChecked(), ru);
        QCOMPARE(action(w, "actionEng")->isChecked(), eng);
    }

    void languageSwitch()
    {
        installTranslations();
        MainWindow w;
        QCoreApplication::processEvents();
        auto* config = w.findChild<QMenu*>(QStringLiteral("menuConfig"));
        const QString russianConfig = config->title();
        QVERIFY2(russianConfig != QLatin1String("Config"), qPrintable(russianConfig));
        QCOMPARE(fileText(env->settingsFile()), QStringLiteral("<missing>"));

        action(w, "actionEng")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(fileText(env->settingsFile()), QStringLiteral("LANG  en_US\n"));
        QVERIFY(!action(w, "actionRu")->isChecked());
        QVERIFY(action(w, "actionEng")->isChecked());
        QCOMPARE(config->title(), QStringLiteral("Config"));
        // The form's generic texts until the next tab change.
        QCOMPARE(action(w, "actionAdd")->text(), QStringLiteral("Add"));
        QCOMPARE(action(w, "actionDelete")->text(), QStringLiteral("Delete"));
        const QAbstractItemModel* local =
            w.findChild<QTableView*>(QStringLiteral("tableViewLocalSchedule"))->model();
        QCOMPARE(local->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Name of rule"));
        QCOMPARE(w.statusBar()->findChild<QLabel*>()->text(), QStringLiteral("Client-server mode"));

        // Choosing the active language again only unchecks its entry.
        action(w, "actionEng")->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!action(w, "actionRu")->isChecked());
        QVERIFY(!action(w, "actionEng")->isChecked());
        QCOMPARE(w.user_settings().language, QStringLiteral("en_US"));
        QCOMPARE(fileText(env->settingsFile()), QStringLiteral("LANG  en_US\n"));

        action(w, "actionRu")->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(fileText(env->settingsFile()), QStringLiteral("LANG  ru_RU\n"));
        QCOMPARE(config->title(), russianConfig);
        QVERIFY(local->headerData(10, Qt::Horizontal).toString() != QLatin1String("Name of rule"));
        QVERIFY(w.statusBar()->findChild<QLabel*>()->text() != QLatin1String("Client-server mode"));
        QCOMPARE(driver->texts(), QStringList());
    }

    void closingAsksFirst()
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        driver->answer(QStringLiteral("Cancel"));
        action(w, "actionExit")->trigger();
        QCOMPARE(driver->texts(), QStringList{"Do you want to exit?"});
        QVERIFY(w.isVisible());

        driver->answer(QStringLiteral("OK"));
        w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(driver->seen().size(), 2);
        QCOMPARE(driver->seen().last().title, QStringLiteral("Are you sure?"));
    }

    void aboutShowsTheVersion()
    {
        MainWindow w;
        driver->handleNext([](QWidget* dialog) {
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("labelVersion")));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("labelVersion"))->text(),
                     QStringLiteral("Version: 2.1.0"));
            ModalDriver::press(dialog, QStringLiteral("pushButton"));
        });
        action(w, "actionAbout")->trigger();
        QCOMPARE(driver->seen().size(), 1);
        QCOMPARE(driver->seen()[0].title, QStringLiteral("About"));
    }
};

QTEST_MAIN(TestMainWindowUi)
#include "tst_main_window_ui.moc"
