// The main window as a user meets it: the Action menu following the tab, the
// language menu and the settings file it writes, and closing the window.

#include "GuiTestBase.h"
#include "MainWindow.h"
#include "MessageBar.h"
#include "ModalDriver.h"
#include "TestEnvironment.h"
#include "TestRecords.h"
#include "TestScenarios.h"
#include "UserSettingsFile.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QtTest>

#include <algorithm>

namespace {

// A file that cannot be opened gives the text "<missing>" instead of an empty string, so a test
// can tell "no settings file was written" from "an empty one was written".
QString fileText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// Writing replaces whatever the file held, and the file is flushed and closed when the function
// returns, so a window made afterwards reads the whole text. QVERIFY in a helper returns from the
// helper alone: the test is marked as failed, but its next lines still run.
void writeFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

class TestMainWindowUi : public GuiTestBase
{
    Q_OBJECT

private:
    // The built translations, installed under the test's root.
    void installTranslations()
    {
        const QString langs = environment().root() + QStringLiteral("/rc/langs");
        // mkpath creates the missing parent directories too, and succeeds when the directory is
        // already there.
        QVERIFY(QDir().mkpath(langs));
        // QFile::copy does not overwrite, so a second call under the same root would fail here.
        for (const QString& name : {QStringLiteral("hvc_ru_RU.qm"), QStringLiteral("hvc_en_US.qm")})
            QVERIFY(QFile::copy(TestEnvironment::buildDir() + QStringLiteral("/langs/") + name,
                                langs + QStringLiteral("/") + name));
    }

    // What the window shows in one language, and the About dialog over it.
    struct Look
    {
        // The order of the fields matters: the expected looks in
        // windowAndOpenDialogSwitchLanguage() are brace lists that fill them by position.
        QStringList menus;
        QString languageMenu;
        QStringList languages;
        // Visible entries only, so the length of this list depends on the tab in front: five for
        // Archives with a client-server service, where Save is hidden.
        QStringList actionEntries;
        QStringList tabs;
        QStringList archiveHeaders;
        QString modeLabel;
        // Window title, seven label texts and the button text, nine entries in all; empty when no
        // dialog was given.
        QStringList dialog;
        // One line per part, for comparisons that name the part that differs.
        QStringList lines() const
        {
            // QCOMPARE on two string lists reports the first index that differs and both strings
            // there. With the prefix, a failure reads like "archive headers: ID | Task ID | Name"
            // against its counterpart, where bare texts would not say which part of the window
            // they came from.
            const QString separator = QStringLiteral(" | ");
            return {QStringLiteral("menus: ") + menus.join(separator),
                    QStringLiteral("language menu: ") + languageMenu,
                    QStringLiteral("languages: ") + languages.join(separator),
                    QStringLiteral("Action entries: ") + actionEntries.join(separator),
                    QStringLiteral("tabs: ") + tabs.join(separator),
                    QStringLiteral("archive headers: ") + archiveHeaders.join(separator),
                    QStringLiteral("mode label: ") + modeLabel,
                    QStringLiteral("dialog: ") + dialog.join(separator)};
        }
    };
    // Takes a fresh snapshot of the live widgets at each call, so it can be polled until a
    // language change has arrived. A null `about` means that no dialog is open and leaves the
    // dialog part empty.
    Look look(QWidget* about)
    {
        Look seen;
        for (const char* name : {"menuConfig", "menuView", "menuAction", "menuInfo"})
            seen.menus << child<QMenu>(QString::fromLatin1(name))->title();
        seen.languageMenu = child<QMenu>(QStringLiteral("menuLanguage"))->title();
        // Each language named in its own language, whichever is in use.
        for (QAction* entry : child<QMenu>(QStringLiteral("menuLanguage"))->actions())
            seen.languages << entry->text();
        // Hidden actions stay in the menu's list, so they have to be filtered out to get what the
        // user sees.
        for (QAction* entry : child<QMenu>(QStringLiteral("menuAction"))->actions())
            if (entry->isVisible())
                seen.actionEntries << entry->text();
        for (int tab = 0; tab < tabWidget()->count(); ++tab)
            seen.tabs << tabWidget()->tabText(tab);
        // The headers are asked from the model, not read off the header view; the first three
        // columns stand for the rest.
        const QAbstractItemModel* archives = archivesTable()->model();
        for (int column = 0; column < 3; ++column)
            seen.archiveHeaders << archives->headerData(column, Qt::Horizontal).toString();
        seen.modeLabel = window().statusBar()->findChild<QLabel*>()->text();
        if (about) {
            seen.dialog << about->windowTitle();
            for (const char* name :
                 {"label_6", "labelVersion", "label_3", "label_4", "label_5", "label_7", "labelEULA"}) {
                // A label that is not found is recorded as, say, "<no label_6>", so the comparison
                // fails with a readable text in that place and the later entries keep their
                // positions.
                const QLabel* label = about->findChild<QLabel*>(QString::fromLatin1(name));
                // Label texts may be rich text; going through a document fragment drops the markup
                // and leaves the words to compare.
                seen.dialog << (label ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                      : QStringLiteral("<no %1>").arg(QLatin1String(name)));
            }
            seen.dialog << about->findChild<QPushButton*>(QStringLiteral("pushButton"))->text();
        }
        return seen;
    }

private slots:
    // Every test here meets a client-server service.
    void init() override
    {
        // This override takes the place of the base class's set-up, so that one must be called by
        // hand, and before the service is started. A test that needs another scenario calls
        // startService() again.
        GuiTestBase::init();
        startService(TestScenarios::clientServer());
    }

    // One row per tab index, with the text each action should carry there.
    void actionsFollowTheTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("menu");
        // Empty: hidden.
        QTest::addColumn<QString>("add");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("restore");
        QTest::addColumn<QString>("save");
        // Only Archives expects Verify. It is a bool because its text is checked in
        // actionMenuFromTheStart().
        QTest::addColumn<bool>("verify");
        QTest::addColumn<QString>("reload");
        QTest::newRow("Archives") << 0 << true << "&Urgent backup..."
                                  << "&Delete archive"
                                  << "&Restore archive"
                                  << "" << true << "Re&load";
        QTest::newRow("Schedule") << 1 << true << "&Add rule..."
                                  << "&Delete rule"
                                  << ""
                                  << "" << false << "Re&load";
        QTest::newRow("Tasks") << 2 << true << ""
                               << ""
                               << ""
                               << "" << false << "Re&load";
        QTest::newRow("Local Schedule") << 3 << true << "&Add rule..."
                                        << "&Delete rule"
                                        << ""
                                        << "&Save local schedule" << false << "Re&load";
        QTest::newRow("Local Restrictions") << 4 << true << "&Add restriction..."
                                            << "&Delete restriction"
                                            << ""
                                            << "&Save restrictions" << false << "Re&load";
    }
    void actionsFollowTheTab()
    {
        QFETCH(int, tab);
        QFETCH(bool, menu);
        QFETCH(bool, verify);
        window();
        auto* tabs = tabWidget();
        // Arrive from another tab, so that the change always happens.
        tabs->setCurrentIndex(tab == 2 ? 4 : 2);
        // QTabWidget signals a change only when the index really differs. The row for Archives
        // goes 2, then 0; the one for Tasks goes 4, then 2.
        tabs->setCurrentIndex(tab);
        QCOMPARE(child<QMenu>("menuAction")->isEnabled(), menu);
        // A hidden action gives a null QString, which compares equal to the empty text in the row,
        // so text and visibility are checked in one comparison.
        const auto shown = [](QAction* a) { return a->isVisible() ? a->text() : QString(); };
        // QTEST compares with the column of that name in the current row, so these columns need no
        // QFETCH.
        QTEST(shown(action("actionAdd")), "add");
        QTEST(shown(action("actionDelete")), "remove");
        QTEST(shown(action("actionRestore")), "restore");
        QTEST(shown(action("actionSave")), "save");
        QCOMPARE(action("actionVerify")->isVisible(), verify);
        QTEST(shown(action("actionReload")), "reload");
    }

    // The Archives tab's entries from the first moment, after a language
    // switch, and after a visit to another tab; Verify only where there is
    // a backup server to verify with. The storage figures stay in the mode
    // label across the switch, written as each language writes numbers, in
    // binary units.
    void actionMenuFromTheStart_data()
    {
        QTest::addColumn<bool>("autonomous");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("russianLabel");
        QTest::newRow("client-server")
            << false << "Client-server mode" << QStringLiteral("Режим клиент-сервер");
        QTest::newRow("autonomous")
            << true << "Autonomous mode. Storage capacity: 500.00 GiB, used: 75.00%"
            << QStringLiteral("Автономный режим. Ёмкость хранилища: 500,00 ГиБ, занято: 75,00 %");
    }
    void actionMenuFromTheStart()
    {
        QFETCH(bool, autonomous);
        QFETCH(QString, label);
        QFETCH(QString, russianLabel);
        if (autonomous)
            startService(TestScenarios::autonomous());
        installTranslations();
        MainWindow& w = window();
        const auto entries = [this]() {
            QStringList shown;
            for (const char* name :
                 {"actionAdd", "actionDelete", "actionRestore", "actionSave", "actionVerify"})
                shown << (action(QString::fromLatin1(name))->isVisible()
                              ? action(QString::fromLatin1(name))->text()
                              : QStringLiteral("-"));
            return shown;
        };
        const QString verify = autonomous ? QStringLiteral("-") : QStringLiteral("&Verify");
        const QStringList english{"&Urgent backup...", "&Delete archive", "&Restore archive", "-", verify};
        const auto modeLabel = [&w]() {
            for (QLabel* l : w.statusBar()->findChildren<QLabel*>())
                if (l->styleSheet().contains(QLatin1String("color")))
                    return l->text();
            return QString();
        };
        // Russian first; the autonomous label carries its storage figures
        // once the Archives tab has been refreshed.
        QTRY_COMPARE(modeLabel(), russianLabel);

        QVERIFY(triggerAction("actionEng"));
        QTRY_COMPARE(entries(), english);
        QCOMPARE(modeLabel(), label);

        tabWidget()->setCurrentIndex(MainWindow::Tasks);
        tabWidget()->setCurrentIndex(MainWindow::Archives);
        QCOMPARE(entries(), english);

        QVERIFY(triggerAction("actionRu"));
        QTRY_VERIFY(entries().first() != QLatin1String("&Urgent backup..."));
        QCOMPARE(entries().size(), 5);
        QCOMPARE(entries()[3], QStringLiteral("-"));
        QCOMPARE(entries()[4] == QLatin1String("-"), autonomous);
        QCOMPARE(modeLabel(), russianLabel);
        QCOMPARE(driver().texts(), QStringList());
        QCOMPARE(barTold(), QStringList());
    }

    // What the refresh tells in the bar over the tabs is in the language
    // the window shows, the bar's own buttons too; chosen again while the
    // bar is up, the language changes what the bar says at the next cycle.
    void refreshFailureInTheLanguageShown()
    {
        installTranslations();
        window();
        const QString russianAway = QStringLiteral("Не удалось открыть очереди сообщений для связи со "
                                                   "службой клиента Halvane. Похоже, служба клиента "
                                                   "Halvane не запущена на этом компьютере. ");
        // The English translation corrects the source's English.
        const QString englishAway =
            QStringLiteral("Unable to open the message queues to communicate with the "
                           "Halvane client service. It looks like it isn't running on "
                           "this host. ");
        const auto closeName = [this] {
            return messageBar()->findChild<QAbstractButton*>(QStringLiteral("closeButton"))->accessibleName();
        };
        QVERIFY(waitForRefreshCycles(1));
        service().stop();
        QTRY_COMPARE(barText(), russianAway);
        QCOMPARE(closeName(), QStringLiteral("Закрыть сообщение"));

        QVERIFY(triggerAction("actionEng"));
        QTRY_COMPARE(barText(), englishAway);
        QCOMPARE(closeName(), QStringLiteral("Close the message"));
        QVERIFY(triggerAction("actionRu"));
        QTRY_COMPARE(barText(), russianAway);
        // Told once in each language chosen, never in the one left.
        QCOMPARE(barTold(), (QStringList{russianAway, englishAway, russianAway}));

        QVERIFY2(service().start(), service().errorText().c_str());
        QTRY_VERIFY(!barShown());
        QCOMPARE(driver().texts(), QStringList());
    }

    void settingsFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The language code the window holds and the two menu marks are separate columns because
        // they can disagree: a code without a menu entry is kept as it is, while the marks stay
        // where they were.
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ru");
        QTest::addColumn<bool>("eng");
        // A null array means that no file is written at all; the "empty file" row below uses an
        // empty array that is not null and does write one.
        QTest::newRow("no file") << QByteArray() << "ru_RU" << true << false;
        QTest::newRow("as the manager writes it") << QByteArray("LANG  en_US\n") << "en_US" << false << true;
        QTest::newRow("one blank") << QByteArray("LANG en_US\n") << "en_US" << false << true;
        QTest::newRow("white space around")
            << QByteArray("  LANG \t  en_US  \r\n") << "en_US" << false << true;
        QTest::newRow("no line end") << QByteArray("LANG en_US") << "en_US" << false << true;
        QTest::newRow("last line wins") << QByteArray("LANG en_US\nLANG ru_RU\n") << "ru_RU" << true << false;
        // The code is taken over although no entry matches it, and the mark stays on Russian, the
        // default.
        QTest::newRow("another code") << QByteArray("LANG de_DE\n") << "de_DE" << true << false;
        // The word LANG must be followed by white space. Without it the line is ignored and the
        // default ru_RU stays.
        QTest::newRow("no blank after the word") << QByteArray("LANGen_US\n") << "ru_RU" << true << false;
        QTest::newRow("other lines only")
            << QByteArray("THEME dark\n# LANG en_US\n") << "ru_RU" << true << false;
        QTest::newRow("empty file") << QByteArray("") << "ru_RU" << true << false;
        // Each language line sets the marks of a code it knows, so a later
        // line with another code leaves those of the earlier one.
        QTest::newRow("a known code, then another")
            << QByteArray("LANG en_US\nLANG de_DE\n") << "de_DE" << false << true;
        // Read as text: carriage returns are dropped wherever they stand, so
        // one alone does not end a line.
        QTest::newRow("carriage return alone")
            << QByteArray("LANG en_US\rLANG ru_RU\n") << "en_USLANG ru_RU" << true << false;
        QTest::newRow("UTF-8 byte order mark")
            << QByteArray("\xEF\xBB\xBFLANG en_US\n") << "en_US" << false << true;
    }
    void settingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, language);
        QFETCH(bool, ru);
        QFETCH(bool, eng);
        // isNull(), not isEmpty(): an empty array must still create its file of zero bytes.
        if (!content.isNull())
            writeFile(environment().settingsFile(), content);
        MainWindow& w = window();
        QCOMPARE(w.user_settings().language, language);
        QCOMPARE(action("actionRu")->isChecked(), ru);
        QCOMPARE(action("actionEng")->isChecked(), eng);
    }

    void languageSwitch()
    {
        installTranslations();
        MainWindow& w = window();
        QCoreApplication::processEvents();
        auto* config = child<QMenu>("menuConfig");
        // Remembered here and compared at the end, so that the way back to Russian is checked
        // without spelling out the translation.
        const QString russianConfig = config->title();
        // If the title were already English, the comparisons after the switch would hold without
        // any switch having happened.
        QVERIFY2(russianConfig != QLatin1String("&Config"), qPrintable(russianConfig));
        // Starting with the default language writes no file; it appears once the user has chosen.
        QCOMPARE(fileText(environment().settingsFile()), QStringLiteral("<missing>"));

        QVERIFY(triggerAction("actionEng"));
        QCoreApplication::processEvents();
        QCOMPARE(fileText(environment().settingsFile()), QStringLiteral("LANG  en_US\n"));
        QVERIFY(!action("actionRu")->isChecked());
        QVERIFY(action("actionEng")->isChecked());
        QCOMPARE(config->title(), QStringLiteral("&Config"));
        // The current tab's entries, not the form's generic texts.
        QCOMPARE(action("actionAdd")->text(), QStringLiteral("&Urgent backup..."));
        QCOMPARE(action("actionDelete")->text(), QStringLiteral("&Delete archive"));
        // The same model pointer is read again after the switch to Russian, so a switch must
        // change the headers of this model and not put another one in its place.
        const QAbstractItemModel* local = tableView("tableViewLocalSchedule")->model();
        QCOMPARE(local->headerData(10, Qt::Horizontal).toString(), QStringLiteral("Name of rule"));
        QCOMPARE(w.statusBar()->findChild<QLabel*>()->text(), QStringLiteral("Client-server mode"));

        // Choosing the active language again keeps its entry checked.
        QVERIFY(triggerAction("actionEng"));
        QCoreApplication::processEvents();
        QVERIFY(!action("actionRu")->isChecked());
        QVERIFY(action("actionEng")->isChecked());
        QCOMPARE(w.user_settings().language, QStringLiteral("en_US"));
        QCOMPARE(fileText(environment().settingsFile()), QStringLiteral("LANG  en_US\n"));

        QVERIFY(triggerAction("actionRu"));
        QCoreApplication::processEvents();
        QCOMPARE(fileText(environment().settingsFile()), QStringLiteral("LANG  ru_RU\n"));
        // Back to exactly the title seen at the start, which a half-done switch would not give.
        QCOMPARE(config->title(), russianConfig);
        QVERIFY(local->headerData(10, Qt::Horizontal).toString() != QLatin1String("Name of rule"));
        QVERIFY(w.statusBar()->findChild<QLabel*>()->text() != QLatin1String("Client-server mode"));
        QCOMPARE(driver().texts(), QStringList());
    }

    void languageSwitchKeepsTheOtherLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<int>("kept");
        QTest::newRow("other lines stay, in their order")
            << QByteArray("KEEP_OLD_COPIES 3\n# mine\nLANG ru_RU\nTHEME  dark\nLANG de_DE")
            << QByteArray("KEEP_OLD_COPIES 3\n# mine\nTHEME  dark\nLANG  en_US\n") << 3;
        QTest::newRow("carriage returns stay")
            << QByteArray("KEEP_OLD_COPIES 4\r\nLANG ru_RU\r\n") << QByteArray("KEEP_OLD_COPIES 4\r\nLANG  en_US\n")
            << 4;
        // Read as UTF-16 for its byte order mark, no line of it is one the
        // manager could keep and still read its own after it.
        QTest::newRow("not UTF-8 text") << QByteArray("\xff\xfeKEEP_OLD_COPIES 3\nLANG  ru_RU\n")
                                        << QByteArray("LANG  en_US\n") << 10;
    }

    // The file may hold more than the language: a switch rewrites only the
    // language line, and the copies setting is read from the same file.
    void languageSwitchKeepsTheOtherLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(int, kept);
        writeFile(environment().settingsFile(), before);
        window();
        QVERIFY(triggerAction("actionEng"));
        QFile file(environment().settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), after);
        QCOMPARE(UserSettingsFile::keptCopies(UserSettingsFile::read()), kept);
    }

    void keptCopiesSetting_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("kept");
        QTest::newRow("no line") << QByteArray("LANG  en_US\n") << 10;
        QTest::newRow("a number") << QByteArray("KEEP_OLD_COPIES 4\n") << 4;
        QTest::newRow("blanks around") << QByteArray("  KEEP_OLD_COPIES \t 25 \r\n") << 25;
        QTest::newRow("none kept") << QByteArray("KEEP_OLD_COPIES 0") << 0;
        QTest::newRow("the last wins") << QByteArray("KEEP_OLD_COPIES 4\nKEEP_OLD_COPIES 6\n") << 6;
        QTest::newRow("not a number is passed over")
            << QByteArray("KEEP_OLD_COPIES 4\nKEEP_OLD_COPIES many\n") << 4;
        QTest::newRow("below zero") << QByteArray("KEEP_OLD_COPIES -1\n") << 10;
        QTest::newRow("too large") << QByteArray("KEEP_OLD_COPIES 99999999999\n") << 10;
        QTest::newRow("a comment") << QByteArray("# KEEP_OLD_COPIES 2\n") << 10;
    }
    void keptCopiesSetting()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, kept);
        QCOMPARE(UserSettingsFile::keptCopies(content), kept);
    }

    // Everything the window shows changes language at once, while a dialog
    // is open over it: the menus, the entries of the tab in front, the tab
    // titles, the table headers, the mode label and the open dialog. From
    // English to Russian and back.
    void windowAndOpenDialogSwitchLanguage()
    {
        installTranslations();
        writeFile(environment().settingsFile(), "LANG  en_US\n");
        // One archive gives the table a row of cells, so that the column widths have something to
        // fit besides the headers.
        hvsim::Scenario scenario = TestScenarios::clientServer();
        hv_archive_short archive;
        archive.id_ = 7;
        archive.client_hostname_ = TestRecords::thisHost();
        archive.resource_type_ = "filesystem";
        archive.resource_ = "/home";
        archive.backup_type_ = "full";
        scenario.archives = {archive};
        startService(scenario);
        QVERIFY(showWindow());
        // The row must be there before the dialog opens, as the column check runs while the dialog
        // is up.
        QVERIFY(waitForArchiveRows(1));

        // Filled in the order of the fields of Look. The language names are the same in both
        // looks, because each language is named in itself.
        const Look english{{"&Config", "&View", "&Action", "&Info"},
                           "&Language",
                           {"&Русский", "&English"},
                           {"&Urgent backup...", "&Delete archive", "&Restore archive", "&Verify", "Re&load"},
                           {"Archives", "Schedule", "Tasks", "Local Schedule", "Local Restrictions"},
                           {"ID", "Task ID", "Name"},
                           "Client-server mode",
                           {"About", "Halvane client manager", "Version: 2.1.0",
                            "Support: support@halvane.example", "© Halvane developers",
                            "Author: the Halvane client team", "2022–2026", "End user license", "Close"}};
        const Look russian{
            {"&Настройки", "&Вид", "&Действия", "&Справка"},
            "&Язык",
            {"&Русский", "&English"},
            {"&Срочное резервное копирование...", "&Удалить архив", "&Восстановить архив", "&Проверить",
             "&Обновить"},
            {"Архивы", "Расписание", "Задачи", "Локальное расписание", "Локальные ограничения"},
            {"ID", "ID задачи", "Имя"},
            "Режим клиент-сервер",
            {"О программе", "Менеджер клиента Halvane", "Версия: 2.1.0", "Поддержка: support@halvane.example",
             "© Разработчики Halvane", "Автор: команда клиента Halvane", "2022–2026",
             "Лицензионное соглашение с конечным пользователем", "Закрыть"}};

        // Each shown column as wide as its header and cells want, in the
        // language of the moment (the last one stretches anyway).
        const auto columnsFit = [this] {
            QTableView* view = archivesTable();
            // The last column is left out of the check.
            const int last = view->model()->columnCount() - 1;
            for (int column = 0; column < last; ++column) {
                // QTableView makes sizeHintForColumn() protected, while QAbstractItemView has it
                // public; through the base pointer the virtual call still reaches the table's own
                // version. The wanted width is the larger of the cells' and the header's.
                const int wanted = std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column),
                                            view->horizontalHeader()->sectionSizeHint(column));
                // A column wider than wanted passes; one pixel too narrow fails. Hidden columns
                // have no width to judge.
                if (!view->isColumnHidden(column) && view->columnWidth(column) < wanted)
                    return false;
            }
            return true;
        };
        // The handler only collects, and the comparisons come after the dialog is closed. A
        // QCOMPARE that failed inside the handler would return from it before the button is
        // pressed and leave the dialog open.
        Look first;
        Look inRussian;
        Look backInEnglish;
        bool fitInRussian = false;
        driver().handleNext([&](QWidget* about) {
            first = look(about);
            // The menu is out of reach while the dialog is open; the
            // language changes all the same, as when it is chosen elsewhere.
            action("actionRu")->trigger();
            // The result of the wait is not looked at: if the language never arrives, the snapshot
            // taken next shows the old texts and the comparison below reports them.
            QTest::qWaitFor([&] { return look(about).dialog == russian.dialog; });
            inRussian = look(about);
            // Measured now, while the Russian headers and cells are in place.
            fitInRussian = columnsFit();
            action("actionEng")->trigger();
            QTest::qWaitFor([&] { return look(about).dialog == english.dialog; });
            backInEnglish = look(about);
            ModalDriver::press(about, QStringLiteral("pushButton"));
        });
        QVERIFY(triggerAction(QStringLiteral("actionAbout")));
        // The About dialog was the only one.
        QCOMPARE(driver().seen().size(), 1);

        QCOMPARE(first.lines(), english.lines());
        QCOMPARE(inRussian.lines(), russian.lines());
        QVERIFY(fitInRussian);
        QCOMPARE(backInEnglish.lines(), english.lines());
        Look english_window = english;
        english_window.dialog.clear();
        // With the dialog gone the window must still be English throughout, so the expected look
        // is the English one without its dialog part.
        QCOMPARE(look(nullptr).lines(), english_window.lines());
        // Two switches were made while the dialog was open, and the file holds the last one.
        QCOMPARE(fileText(environment().settingsFile()), QStringLiteral("LANG  en_US\n"));
    }

    void closingAsksFirst()
    {
        MainWindow& w = window();
        QVERIFY(showWindow());
        // The answer is set before the action, as the question blocks until it is answered.
        driver().answer(QStringLiteral("Cancel"));
        QVERIFY(triggerAction("actionExit"));
        QCOMPARE(driver().texts(), QStringList{"Do you want to exit?"});
        QVERIFY(w.isVisible());

        driver().answer(QStringLiteral("OK"));
        // Closing the window directly asks the same question as the Exit entry; OK lets it go.
        w.close();
        QVERIFY(!w.isVisible());
        // The driver counts over the whole test: one question for Exit and one for close().
        QCOMPARE(driver().seen().size(), 2);
        QCOMPARE(driver().seen().last().title, QStringLiteral("Are you sure?"));
    }

    void aboutShowsTheVersion()
    {
        window();
        // The version is read inside the handler because the dialog exists only while it is open;
        // the button press then ends the blocked call below.
        driver().handleNext([](QWidget* dialog) {
            QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("labelVersion")));
            QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("labelVersion"))->text(),
                     QStringLiteral("Version: 2.1.0"));
            ModalDriver::press(dialog, QStringLiteral("pushButton"));
        });
        QVERIFY(triggerAction("actionAbout"));
        QCOMPARE(driver().seen().size(), 1);
        QCOMPARE(driver().seen()[0].title, QStringLiteral("About"));
    }
};

// These tests show widgets, so this main creates a full QApplication. The moc file is included
// after it because a class with Q_OBJECT that lives in a .cpp file has its generated code compiled
// there.
QTEST_MAIN(TestMainWindowUi)
#include "tst_main_window_ui.moc"
