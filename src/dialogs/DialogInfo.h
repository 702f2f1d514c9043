#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

namespace Ui {
class DialogInfo;
}

// Shows information and the client service's answers. The text browser
// shows the message as plain text or, when it looks like HTML, formatted,
// wrapped (a long path too) and scrolling when the dialog, which grows with
// the message, reaches the size of the screen.
class DialogInfo : public QDialog
{
    Q_OBJECT

public:
    DialogInfo(QWidget* parent, const QString& text);
    ~DialogInfo() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    Ui::DialogInfo* ui;
    // The form's size: that of a short message.
    QSize usual;
};
