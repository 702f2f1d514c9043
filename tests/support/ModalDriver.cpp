#include "ModalDriver.h"

#include "DialogYesNo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTextBrowser>
#include <QThread>
#include <QWidget>

ModalDriver::ModalDriver(QObject* parent) : QObject(parent)
{
    connect(&timer_, &QTimer::timeout, this, &ModalDriver::poll);
    timer_.start(10);
    // The busy indicator of a slow exchange closes by itself; a test that
    // gives up through it finds it itself.
    ignore(QStringLiteral("BusyDialog"));
}

void ModalDriver::answer(const QString& button)
{
    answers_.append([button](QWidget* dialog) {
        if (press(dialog, button))
            return;
        // The test expected another dialog; it goes on, to fail at its
        // checks, instead of waiting for ever on this one.
        qWarning("ModalDriver: no button '%s' in %s", qPrintable(button), dialog->metaObject()->className());
        closeDialog(dialog);
    });
}

void ModalDriver::handleNext(std::function<void(QWidget*)> action)
{
    answers_.append(std::move(action));
}

QStringList ModalDriver::texts() const
{
    QStringList result;
    for (const Seen& s : seen_)
        result << s.text;
    return result;
}

QString ModalDriver::dialogText(QWidget* dialog)
{
    // A long question shows in two parts, its last line shortened when it
    // does not fit; the dialog keeps the whole.
    if (auto* question = qobject_cast<DialogYesNo*>(dialog))
        return question->text();
    if (auto* browser = dialog->findChild<QTextBrowser*>(QStringLiteral("textBrowser")))
        return browser->toPlainText();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        return box->text();
    if (auto* progress = qobject_cast<QProgressDialog*>(dialog))
        return progress->labelText();
    if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("label")))
        return label->text();
    return QString();
}

QString ModalDriver::dialogDetails(QWidget* dialog)
{
    auto* details = dialog->findChild<QTextBrowser*>(QStringLiteral("detailsBrowser"));
    return details ? details->toPlainText() : QString();
}

bool ModalDriver::press(QWidget* dialog, const QString& name)
{
    const auto buttons = dialog->findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons) {
        if (button->objectName() == name || button->text().remove(QLatin1Char('&')) == name) {
            button->click();
            return true;
        }
    }
    return false;
}

void ModalDriver::poll()
{
    QWidget* dialog = QApplication::activeModalWidget();
    // A dialog that stays alive between uses counts anew each time it shows.
    if (handled_ && !handled_->isVisible()) {
        // Closing a dialog hides it at once, but its exec() returns only once
        // the pass of its event loop is over; a poll in that pass finds the
        // dialog beneath it active, before the code that opened the closed
        // one has gone on (to open the next, say). That is no new showing.
        if (QThread::currentThread()->loopLevel() == handledLevel_ && isAbove(handled_, dialog))
            return;
        handled_ = nullptr;
    }
    if (!dialog || dialog == handled_ || !dialog->isVisible())
        return;
    if (ignored_.contains(QString::fromLatin1(dialog->metaObject()->className())))
        return;
    handled_ = dialog;
    handledLevel_ = QThread::currentThread()->loopLevel();
    const Seen seen{QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(),
                    dialogText(dialog), dialogDetails(dialog)};
    seen_.append(seen);
    emit dialogSeen(seen.className, seen.title, seen.text);

    std::function<void(QWidget*)> action = answers_.isEmpty() ? closeDialog : answers_.takeFirst();
    // Answer once this poll has returned: a timer's slot is not entered
    // again while it runs, so a dialog opened by the answer would otherwise
    // wait for ever.
    QPointer<QWidget> target(dialog);
    QTimer::singleShot(0, this, [action, target]() {
        if (target)
            action(target);
    });
}

bool ModalDriver::isAbove(const QWidget* dialog, const QWidget* below)
{
    if (!below)
        return false;
    for (const QObject* parent = dialog->parent(); parent; parent = parent->parent())
        if (parent == below)
            return true;
    return false;
}

void ModalDriver::closeDialog(QWidget* dialog)
{
    if (press(dialog, QStringLiteral("Close")))
        return;
    if (auto* plain = qobject_cast<QDialog*>(dialog))
        plain->reject();
    else
        dialog->close();
}
