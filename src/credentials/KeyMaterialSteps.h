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
};
