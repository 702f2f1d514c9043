#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class DialogInfo;
}

// Shows information and the client service's answers. The text browser
// shows the message as plain text or, when it looks like HTML, formatted.
class DialogInfo : public QDialog
{
    Q_OBJECT

public:
    DialogInfo(QWidget* parent, const QString& text);
    ~DialogInfo() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();

private:
    Ui::DialogInfo* ui;
};
