#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

// Holds the user's input to a window off while it lives, as a modal dialog
// over it would: clicks, keys, the wheel, context menus, shortcuts and
// drops go nowhere. Unlike a modal dialog, it leaves the window its close
// button, so that the window can ask what to do with a close that comes
// while it waits. `keepActive`, when given, gets the focus back whenever
// the window takes it.
class WindowInputBlock : public QObject
{
    Q_OBJECT

public:
    WindowInputBlock(QWidget* window, QWidget* keepActive = nullptr);
    ~WindowInputBlock() override;
    WindowInputBlock(const WindowInputBlock&) = delete;
    WindowInputBlock& operator=(const WindowInputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inBlockedWindow(QObject* receiver) const;

    QPointer<QWidget> window_;
    QPointer<QWidget> keepActive_;
};
