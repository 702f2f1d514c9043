#pragma once

#include <QDialog>
#include <QString>

namespace Ui {
class Dialog_Password_Generator;
}

class QCloseEvent;
class QEvent;

// Asks for the client's first password, twice, and hands back only its
// hash. On request it also makes the master key and the signature key pair
// from the new password before the caller sends the hash.
class Dialog_Password_Generator : public QDialog
{
    Q_OBJECT

public:
    // `hash` receives the client password hash when the user presses Ok.
    Dialog_Password_Generator(QWidget* parent, QString* hash);
    ~Dialog_Password_Generator() override;

public slots:
    // Ok: the dialog closes only with a password it can use, then makes the
    // keys that were asked for.
    void accept() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_linePassword1_textChanged(const QString& text);
    void on_linePassword2_textChanged(const QString& text);
    void on_checkShowPassword_stateChanged(int state);

private:
    void createMasterKey(const QString& password);
    void createKeyPair();
    void clearPasswords();

    Ui::Dialog_Password_Generator* ui;
    QString* hash_;
};
