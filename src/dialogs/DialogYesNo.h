#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class DialogYesNo;
}

// Asks for a confirmation. exec() returns QDialog::Accepted for Ok and
// QDialog::Rejected for Cancel or when the window is closed. An empty
// question leaves the form's own "Are you sure?".
class DialogYesNo : public QDialog
{
    Q_OBJECT

public:
    DialogYesNo(QWidget* parent, const QString& question);
    ~DialogYesNo() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void showQuestion();

    Ui::DialogYesNo* ui;
    QString question;
};
