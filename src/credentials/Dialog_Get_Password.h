#pragma once

#include <QDialog>

#include <string>

namespace Ui {
class Dialog_Get_Password;
}

// Asks for the client password and hands back only its hash. The password
// itself never leaves this dialog.
class Dialog_Get_Password : public QDialog
{
    Q_OBJECT

public:
    // `hash` receives the hash when the user presses Ok and it could be made.
    Dialog_Get_Password(QWidget* parent, std::string* hash);
    ~Dialog_Get_Password() override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_buttonBox_accepted();
    void on_checkBox_stateChanged(int state);

private:
    Ui::Dialog_Get_Password* ui;
    std::string* hash_;
};
