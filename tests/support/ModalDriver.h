#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QWidget;

// Answers the modal dialogs of the code under test the way a user would:
// it watches for the active modal widget, notes what it shows, and presses
// the button queued for it (by object name or visible text). A dialog with
// no answer queued is closed with its "Close" button, or rejected.
class ModalDriver : public QObject
{
    Q_OBJECT

public:
    struct Seen
    {
        QString className;
        QString title;
        QString text;
        // What "Show details" shows below the message; empty when the
        // dialog has none.
        QString details;
    };

    explicit ModalDriver(QObject* parent = nullptr);

    // Queues an answer for the next dialog that has no answer yet.
    void answer(const QString& button);
    // Runs `action` on the next dialog instead of pressing a button; the
    // action must close it.
    void handleNext(std::function<void(QWidget*)> action);

    // Leaves dialogs of this class alone (not seen, not answered): a busy
    // indicator that closes by itself, or one the test handles directly.
    void ignore(const QString& className) { ignored_ << className; }

    const QList<Seen>& seen() const { return seen_; }
    QStringList texts() const;
    void clear() { seen_.clear(); }

    // The visible message of a dialog, whole: that of a confirmation, its
    // text browser, else its label.
    static QString dialogText(QWidget* dialog);
    // The raw words an error dialog keeps behind "Show details".
    static QString dialogDetails(QWidget* dialog);
    // Presses the button of `dialog` whose object name or text is `name`.
    static bool press(QWidget* dialog, const QString& name);
    // What happens to a dialog with no answer queued: its "Close" button,
    // else it is rejected.
    static void closeDialog(QWidget* dialog);

signals:
    void dialogSeen(const QString& className, const QString& title, const QString& text);

private slots:
    void poll();

private:
    // Whether `dialog` was opened over `below` (one of its parents).
    static bool isAbove(const QWidget* dialog, const QWidget* below);

    QTimer timer_;
    QList<std::function<void(QWidget*)>> answers_;
    QList<Seen> seen_;
    QPointer<QWidget> handled_;
    // The depth of event loops at which handled_ was answered: its own exec().
    int handledLevel_ = 0;
    QStringList ignored_;
};
