// The per-user settings file and the interface language.

#include "MainWindow.h"

#include "SystemLayout.h"
#include "UserSettingsFile.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QLocale>

void MainWindow::load_hvc_user_settings()
{
    QFile file(UserSettingsFile::path());
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // Every language line counts in turn: the last sets the language, and
    // each one with a code the menu knows sets the menu's marks.
    for (const QString& code : UserSettingsFile::languageCodes(file.readAll())) {
        settings.language = code;
        if (settings.language == QLatin1String("ru_RU")) {
            ui->actionRu->setChecked(true);
            ui->actionEng->setChecked(false);
        } else if (settings.language == QLatin1String("en_US")) {
            ui->actionRu->setChecked(false);
            ui->actionEng->setChecked(true);
        }
    }
}

void MainWindow::write_hvc_user_settings()
{
    // The file may hold the user's other settings: they stay.
    UserSettingsFile::write(UserSettingsFile::content(UserSettingsFile::read(), settings.language));
}

void MainWindow::loadTranslation()
{
    // A missing file leaves the English source texts. Numbers are written
    // as the language shown writes them: QLocale() follows it.
    const bool loaded =
        translator.load(QString::fromStdString(SystemLayout::path("rc/langs/hvc_")) + settings.language);
    QLocale::setDefault(loaded ? QLocale(settings.language)
                               : QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication::installTranslator(&translator);
}

void MainWindow::switchLanguage(const QString& language)
{
    settings.language = language;
    QApplication::removeTranslator(&translator);
    loadTranslation();
    write_hvc_user_settings();
    // What the bar says was said in the language left: the refresh's next
    // failure tells it anew in this one.
    ui->messageBar->dismiss();
    operations_.forgetRefreshFailures();
}

// A checkable entry chosen again would uncheck itself; the language in use
// always keeps its mark.
void MainWindow::on_actionEng_triggered()
{
    ui->actionEng->setChecked(true);
    ui->actionRu->setChecked(false);
    switchLanguage(QStringLiteral("en_US"));
}

void MainWindow::on_actionRu_triggered()
{
    ui->actionRu->setChecked(true);
    ui->actionEng->setChecked(false);
    switchLanguage(QStringLiteral("ru_RU"));
}
