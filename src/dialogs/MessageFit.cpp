#include "MessageFit.h"

#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QLayoutItem>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <QtMath>

#include <memory>

namespace MessageFit {

namespace {

QScreen* screenOf(const QWidget* dialog)
{
    if (const QWidget* parent = dialog->parentWidget()) {
        if (QScreen* screen = parent->window()->screen())
            return screen;
    }
    if (const QWindow* own = dialog->windowHandle()) {
        if (QScreen* screen = own->screen())
            return screen;
    }
    return QGuiApplication::primaryScreen();
}

// The frame of a window the window manager has framed; null before.
QMargins knownFrame(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

// A copy of the message of `area` to lay out at other widths, with the
// font, wrapping and margin the area lays it out with.
std::unique_ptr<QTextDocument> copyOfMessage(const QTextEdit* area)
{
    const QTextDocument* shown = area->document();
    std::unique_ptr<QTextDocument> copy(shown->clone());
    copy->setDefaultFont(shown->defaultFont());
    copy->setDefaultTextOption(shown->defaultTextOption());
    copy->setDocumentMargin(shown->documentMargin());
    return copy;
}

} // namespace

QRect availableArea(const QWidget* dialog)
{
    const QScreen* screen = screenOf(dialog);
    return screen ? screen->availableGeometry() : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QMargins frameMargins(const QWidget* dialog)
{
    QMargins frame = knownFrame(dialog);
    if (frame.isNull() && dialog->parentWidget())
        frame = knownFrame(dialog->parentWidget()->window());
    // Until the window manager has framed a window of ours: a title bar and
    // thin borders, as most draw them.
    return frame.isNull() ? QMargins(4, 32, 4, 4) : frame;
}

QSize largestSize(const QWidget* dialog)
{
    return availableArea(dialog).size().shrunkBy(frameMargins(dialog)).expandedTo(QSize(1, 1));
}

int widestStart(const QWidget* dialog)
{
    return largestSize(dialog).width() * 2 / 3;
}

void setUpMessageArea(QTextEdit* area)
{
    area->setReadOnly(true);
    area->setTextInteractionFlags(area->textInteractionFlags() | Qt::TextSelectableByMouse |
                                  Qt::TextSelectableByKeyboard);
    area->setLineWrapMode(QTextEdit::WidgetWidth);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void setFlat(QTextEdit* area, bool flat)
{
    area->setFrameShape(flat ? QFrame::NoFrame : QFrame::StyledPanel);
    area->viewport()->setAutoFillBackground(!flat);
}

int naturalWidth(const QTextEdit* area)
{
    std::unique_ptr<QTextDocument> copy = copyOfMessage(area);
    copy->setTextWidth(-1);
    return qCeil(copy->size().width()) + 2 * area->frameWidth();
}

int heightFor(const QTextEdit* area, int width)
{
    std::unique_ptr<QTextDocument> copy = copyOfMessage(area);
    const int frame = 2 * area->frameWidth();
    copy->setTextWidth(qMax(1, width - frame));
    return qCeil(copy->size().height()) + frame;
}

QString elideLongWords(const QString& text, const QFontMetrics& metrics, int width)
{
    static const QRegularExpression run(QStringLiteral("\\S+"));
    QString shown;
    int done = 0;
    QRegularExpressionMatchIterator runs = run.globalMatch(text);
    while (runs.hasNext()) {
        const QRegularExpressionMatch word = runs.next();
        shown += text.midRef(done, word.capturedStart() - done);
        const QString whole = word.captured();
        shown += metrics.horizontalAdvance(whole) > width ? metrics.elidedText(whole, Qt::ElideMiddle, width)
                                                          : whole;
        done = word.capturedEnd();
    }
    shown += text.midRef(done);
    return shown;
}

void fitMessageDialog(QDialog* dialog, QTextEdit* area, const QSize& usual)
{
    dialog->ensurePolished();
    QLayout* layout = dialog->layout();
    const QSize largest = largestSize(dialog);
    const QSize least = usual.boundedTo(largest);
    const QMargins margins = layout->contentsMargins();
    const int sideways = margins.left() + margins.right();
    // Everything but the message: margins, heading, buttons and the spacing
    // between them.
    const int around =
        layout->sizeHint().height() - layout->itemAt(layout->indexOf(area))->sizeHint().height();

    const int width =
        qBound(least.width(), naturalWidth(area) + sideways, qMax(least.width(), widestStart(dialog)));
    const int height = qBound(least.height(), around + heightFor(area, width - sideways), largest.height());
    dialog->setMinimumSize(least);
    dialog->setMaximumSize(largest);
    dialog->resize(width, height);
}

void keepInside(QWidget* dialog)
{
    const QRect area = availableArea(dialog);
    const QRect outer = dialog->geometry().marginsAdded(frameMargins(dialog));
    QPoint inside = outer.topLeft();
    inside.setX(qMax(area.left(), qMin(inside.x(), area.right() + 1 - outer.width())));
    inside.setY(qMax(area.top(), qMin(inside.y(), area.bottom() + 1 - outer.height())));
    if (inside != outer.topLeft())
        dialog->move(dialog->pos() + (inside - outer.topLeft()));
}

void placeShown(QWidget* dialog)
{
    keepInside(dialog);
    dialog->setAttribute(Qt::WA_Moved, false);
}

} // namespace MessageFit
