#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QSize>
#include <QString>

namespace Ui {
class DialogYesNo;
}

// Asks for a confirmation. exec() returns QDialog::Accepted for Ok and
// QDialog::Rejected for Cancel or when the window is closed. An empty
// question leaves the form's own "Are you sure?".
//
// The last line of the question (after the reason for asking, say) is the
// question proper: it is shown large, above the buttons, and the lines
// before it in an area above that scrolls when they are too long for the
// screen, so that the question and the buttons always show. A question
// that does not fit (a long path in it, say) is shortened in the middle,
// the area then holding the whole text.
class DialogYesNo : public QDialog
{
    Q_OBJECT

public:
    DialogYesNo(QWidget* parent, const QString& question);
    ~DialogYesNo() override;

    // The whole of what the dialog asks, however it is shown.
    QString text() const { return asked; }

    // The answer Enter gives: Ok unless the caller wants Cancel there, for
    // a question whose yes is hard to undo.
    void setDefaultButton(QDialogButtonBox::StandardButton button) { default_button = button; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showQuestion();
    // Shares the text out between the area and the question and sizes the
    // dialog for it and for the screen it is shown on.
    void fit();

    Ui::DialogYesNo* ui;
    QString question;
    // The question, or the form's own when the caller gave none.
    QString asked;
    // The form's size and smallest size: those of a short question.
    QSize usual;
    QSize least;
    QDialogButtonBox::StandardButton default_button = QDialogButtonBox::Ok;
};
