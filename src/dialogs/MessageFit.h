#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QFontMetrics;
class QTextEdit;
class QWidget;

// How the message and question dialogs keep to the screen they are shown
// on, however long the message: no larger than the part of the screen that
// windows may take (panels aside), at first no wider than two thirds of it,
// and inside it. The message wraps, also inside a long run without spaces
// such as a path, in an area that scrolls when the message is taller than
// the room left, and whose text can be selected whole.
namespace MessageFit {

// The part of the screen `dialog` is shown on that windows may take: the
// screen of its parent's window, else its own, else the primary screen.
QRect availableArea(const QWidget* dialog);

// What the window manager's frame adds around `dialog`: its own frame once
// known, else that of its parent's window, else a usual title bar and
// border.
QMargins frameMargins(const QWidget* dialog);

// The largest `dialog` may be (frame aside) to lie inside the available
// area.
QSize largestSize(const QWidget* dialog);

// The widest `dialog` starts: two thirds of the available area.
int widestStart(const QWidget* dialog);

// Sets up the area that shows a message: read-only, its text selectable by
// mouse and keyboard, wrapped at word boundaries or, for a run longer than
// a line, anywhere, so that text never needs scrolling sideways.
void setUpMessageArea(QTextEdit* area);

// An area that shows its message whole is drawn flat, like a label, in the
// window's colour; one that scrolls keeps its frame and background.
void setFlat(QTextEdit* area, bool flat);

// The width the message of `area` takes without wrapping, and the height
// it takes wrapped in an area `width` wide; the area's frame included.
int naturalWidth(const QTextEdit* area);
int heightFor(const QTextEdit* area, int width);

// `text` with each run without spaces that is wider than `width` shortened
// in its middle to fit.
QString elideLongWords(const QString& text, const QFontMetrics& metrics, int width);

// Sizes a dialog whose message is in `area`, the only part of it that
// grows: `usual` (the form's size) for a short message; for a longer one
// as wide as its lines and as tall as the message, within widestStart()
// and largestSize(), the area scrolling beyond. The dialog is no smaller
// than `usual` unless the screen is, and no larger than largestSize().
void fitMessageDialog(QDialog* dialog, QTextEdit* area, const QSize& usual);

// Moves `dialog`, its frame included, inside the available area.
void keepInside(QWidget* dialog);
// Right after `dialog` was shown: kept inside the area, and still placed
// anew over its parent when it is shown again.
void placeShown(QWidget* dialog);

} // namespace MessageFit
