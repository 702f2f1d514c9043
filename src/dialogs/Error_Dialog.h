#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

namespace Ui {
class Error_Dialog;
}

// Reports a failure. The caller composes and translates the message; the
// text browser shows it as plain text or, when it looks like HTML, formatted,
// wrapped (a long path too) and scrolling when the dialog, which grows with
// the message, reaches the size of the screen.
class Error_Dialog : public QDialog
{
    Q_OBJECT

public:
    Error_Dialog(QWidget* parent, const QString& text);
    ~Error_Dialog() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    Ui::Error_Dialog* ui;
    // The form's size: that of a short message.
    QSize usual;
};
