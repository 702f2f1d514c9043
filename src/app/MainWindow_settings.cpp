// The per-user settings file and the interface language.

#include "MainWindow.h"

#include "SystemLayout.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QString settingsPath()
{
    return QDir::homePath() + QStringLiteral("/") + QStringLiteral(".hvc");
}

} // namespace

void MainWindow::load_hvc_user_settings()
{
    QFile file(settingsPath());
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QByteArray line = in.readLine().simplified().remove(QLatin1Char('\n')).toUtf8();
        if (!line.startsWith("LANG "))
            continue;
        settings.language = QString::fromUtf8(line.mid(5));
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
    QFile file(settingsPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << "LANG "
        << " " << settings.language << "\n";
}

void MainWindow::loadTranslation()
{
    // A missing file leaves the English source texts.
    (void)translator.load(QString::fromStdString(SystemLayout::path("rc/langs/hvc_")) + settings.language);
    QApplication::installTranslator(&translator);
}

void MainWindow::switchLanguage(const QString& language)
{
    settings.language = language;
    QApplication::removeTranslator(&translator);
    loadTranslation();
    write_hvc_user_settings();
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
