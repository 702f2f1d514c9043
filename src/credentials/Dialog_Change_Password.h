#pragma once

#include "MessageChannel.h"

class DialogLink;

#include <QDialog>
#include <QString>

#include <cstdint>

namespace Ui {
class Dialog_Change_Password;
}

class ClientSession;
class QEvent;

// Replaces the client password that the backup server holds, over the
// session's connection, which the window holds open while the dialog runs, and on
// request makes a new master key and key pair from the new password. Wrong
// current passwords are counted for the life of the dialog, that is until
// the manager restarts; after the limit nothing more is sent.
class Dialog_Change_Password : public QDialog
{
    Q_OBJECT

public:
    static constexpr std::int16_t maxNumberOfIncorrectPasswords = 3;

    Dialog_Change_Password(QWidget* parent, ClientSession* session);
    ~Dialog_Change_Password() override;

    // Checks the attempt limit, the current password with the service and
    // the two new ones; tells the user what is wrong.
    bool isPasswordAllowedToChange();
    bool goodOldPassword(const QString& password, bool& givenUp);
    bool goodNewPassword(const QString& first, const QString& second);
    // With a key pair asked for: whether the new password's master key can
    // protect it; tells the user when not.
    bool newPasswordProtectsKeyPair();
    // Sends the change and shows the service's reply; false when the
    // exchange failed.
    bool changePassword(const QString& oldPassword, const QString& newPassword);
    void createMasterKey();
    void createKeyPair();

    // Where the exchanges go while the window's menu has the dialog open: a
    // link that takes the lock for each exchange. Without one, over the
    // session's connection, which the caller holds open.
    void setLink(DialogLink* link) { link_ = link; }

public slots:
    // Closing forgets what was typed; the attempt count stays.
    void done(int result) override;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_checkBox_stateChanged(int state);

private:
    MessageChannel channel();
    void showExchangeFailure(MessageChannel::Result result);
    void showError(const QString& text);

    Ui::Dialog_Change_Password* ui;
    ClientSession* session_;
    DialogLink* link_ = nullptr;
    std::int16_t incorrect_attempts = 0;
};
