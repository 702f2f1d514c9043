#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QStatusBar>
#include <QString>
#include <QSystemTrayIcon>

#include <optional>

// Tells the user something through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), which shows it even
// when the window is hidden or the desktop has no tray. Where there is no
// such service the tray icon's balloon says it, and without a tray the
// status bar.
class DesktopNotifier : public QObject
{
    Q_OBJECT

public:
    // The name the desktop knows the program's entry and icon by.
    static const char* const desktopEntry;
    static const char* const iconName;

    // On the session bus, connected at the first notification.
    explicit DesktopNotifier(QObject* parent = nullptr);
    // On `bus`.
    explicit DesktopNotifier(const QDBusConnection& bus, QObject* parent = nullptr);

    // The program's name as the notification names its sender.
    void setApplicationName(const QString& name) { application_name_ = name; }
    // Where a notification goes when the desktop has no service for them.
    void setTrayIcon(QSystemTrayIcon* tray) { tray_ = tray; }
    void setStatusBar(QStatusBar* bar) { status_bar_ = bar; }

public slots:
    // `failed`: something went wrong; the desktop may keep it on screen
    // until the user has seen it.
    void notify(const QString& title, const QString& text, bool failed);

private:
    QDBusConnection& bus();
    void fallBack(const QString& title, const QString& text, bool failed);

    std::optional<QDBusConnection> bus_;
    QString application_name_;
    QPointer<QSystemTrayIcon> tray_;
    QPointer<QStatusBar> status_bar_;
};
