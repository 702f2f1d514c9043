#pragma once

#include <QString>

class QWidget;

// The steps both password dialogs take to make the client's keys: the
// overwrite question, the busy wait, and the error the user sees. Each
// dialog passes its own translated failure texts.
class KeyMaterialSteps
{
public:
    // Derives and writes the master key from `password`, after asking
    // whether an existing key may be replaced. Shows `writeFailure`
    // followed by the reason when it cannot be written.
    static void createMasterKey(QWidget* parent, const QString& password, const QString& writeFailure);

    struct KeyPairTexts
    {
        QString secretKeyFailure;
        QString publicKeyFailure;
    };
    // Makes the signature key pair with the master key as pass phrase.
    static void createKeyPair(QWidget* parent, const KeyPairTexts& texts);

    // Whether the master key of `password` leaves openssl a pass phrase
    // long enough to encrypt a key pair under. Derives it with the busy
    // wait; when it does not, shows `refusal` and returns false. Asked
    // before anything is sent or written, so the user can choose another
    // password.
    static bool protectsKeyPair(QWidget* parent, const QString& password, const QString& refusal);
};
