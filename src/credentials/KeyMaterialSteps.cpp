/*
 * Runs the key derivation and the openssl work inside BusyOperation::run and turns a failure into
 * an error dialog over the parent. The check of the password writes nothing and belongs before the
 * other steps; the master key must be stored before the key pair is made, because the openssl
 * commands read it from its file. Results come back through captured locals, read once run has
 * returned.
 */
#include "KeyMaterialSteps.h"

#include "BusyOperation.h"
#include "DialogYesNo.h"
#include "Error_Dialog.h"
#include "MasterKey.h"
#include "SignatureKeyPair.h"

#include <QCoreApplication>

#include <string.h>

#include <algorithm>
#include <string>

void KeyMaterialSteps::createMasterKey(QWidget* parent, const QString& password, const QString& writeFailure)
{
    if (MasterKey::exists()) {
        DialogYesNo question(
            parent, QCoreApplication::translate("KeyMaterialSteps",
                                                "There is old master key. Do you want to drop it and "
                                                "create new master key?"));
        // Declining keeps the old key file and shows no error; the caller is not told, since
        // nothing is returned.
        if (question.exec() != QDialog::Accepted)
            return;
    }
    std::string bytes = password.toStdString();
    std::string error;
    bool created = false;
    BusyOperation::run([&]() { created = MasterKey::create(bytes, error); });
    std::fill(bytes.begin(), bytes.end(), '\0');
    if (!created) {
        // The reason may be strerror text, which is in the locale's encoding, hence fromLocal8Bit.
        Error_Dialog dialog(parent, writeFailure + QString::fromLocal8Bit(error.c_str()));
        dialog.exec();
    }
}

void KeyMaterialSteps::createKeyPair(QWidget* parent, const KeyPairTexts& texts)
{
    SignatureKeyPair::Result result = SignatureKeyPair::Result::Created;
    BusyOperation::run([&result]() { result = SignatureKeyPair::create(); });
    // Created maps to an empty text, and an empty text means no dialog.
    const QString failure = result == SignatureKeyPair::Result::SecretKeyFailed   ? texts.secretKeyFailure
                            : result == SignatureKeyPair::Result::PublicKeyFailed ? texts.publicKeyFailure
                                                                                  : QString();
    if (!failure.isEmpty()) {
        Error_Dialog dialog(parent, failure);
        dialog.exec();
    }
}

// Derives the key only to judge it, then wipes it; createMasterKey later derives the same key
// again from the same password.
bool KeyMaterialSteps::protectsKeyPair(QWidget* parent, const QString& password, const QString& refusal)
{
    std::string bytes = password.toStdString();
    MasterKey::Bytes key{};
    bool derived = false;
    BusyOperation::run([&]() { derived = MasterKey::derive(bytes, key); });
    std::fill(bytes.begin(), bytes.end(), '\0');
    // A derivation that fails says nothing about the password and is not
    // held against it; making the master key from it fails again and is
    // reported there.
    const bool protects = !derived || MasterKey::protectsKeyPair(key);
    ::explicit_bzero(key.data(), key.size());
    if (!protects) {
        Error_Dialog dialog(parent, refusal);
        dialog.exec();
    }
    return protects;
}
