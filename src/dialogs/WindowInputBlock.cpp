#include "WindowInputBlock.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

WindowInputBlock::WindowInputBlock(QWidget* window, QWidget* keepActive)
    : window_(window), keepActive_(keepActive)
{
    if (window_)
        qApp->installEventFilter(this);
}

WindowInputBlock::~WindowInputBlock()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool WindowInputBlock::inBlockedWindow(QObject* receiver) const
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window() == window_;
    // A shortcut goes to its action, which belongs to the widgets it is in.
    if (auto* action = qobject_cast<QAction*>(receiver)) {
        const auto widgets = action->associatedWidgets();
        for (QWidget* widget : widgets) {
            if (widget->window() == window_)
                return true;
        }
    }
    return false;
}

bool WindowInputBlock::eventFilter(QObject* watched, QEvent* event)
{
    if (!window_)
        return false;
    if (event->type() == QEvent::WindowActivate && watched == window_ && keepActive_ &&
        keepActive_->isVisible()) {
        // Whatever made the window active, the wait keeps the keyboard.
        QTimer::singleShot(0, keepActive_, [active = keepActive_] {
            if (active && active->isVisible())
                active->activateWindow();
        });
        return false;
    }
    return isUserInput(event->type()) && inBlockedWindow(watched);
}
