#pragma once

#include "hv_module.h"

#include <QObject>
#include <QStringList>

#include <optional>
#include <string>
#include <utility>
#include <vector>

// What start-up learnt of the client service: its work mode, its modules
// and the crypto algorithms it offers; and, in autonomous mode, the figures
// of the local storage. The window and its tabs follow the signals.
class ServiceCapabilities : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The mode is unknown until the service has answered once.
    bool modeKnown() const { return modeKnown_; }
    bool autonomous() const { return autonomous_; }
    // Sets the mode the service reports; modeChanged() when it is another
    // than the known one.
    void setMode(bool autonomous);

    const std::vector<hv_module>& modules() const { return modules_; }
    std::vector<hv_module>* modulesPointer() { return &modules_; }
    const QStringList& cryptoAlgorithms() const { return cryptoAlgorithms_; }
    // The name of this host, as the client service knows it (empty when the
    // system does not tell it).
    static std::string nodeName();

    // The modules and algorithms the start-up queries found;
    // capabilitiesKnown() follows.
    void setCapabilities(std::vector<hv_module> modules, QStringList cryptoAlgorithms);

    // Autonomous storage: capacity and free space in bytes, once known.
    const std::optional<std::pair<unsigned long, unsigned long>>& storageFigures() const { return storage_; }
    void setStorageFigures(std::optional<std::pair<unsigned long, unsigned long>> figures);

signals:
    void modeChanged(bool autonomous);
    void capabilitiesKnown();
    void storageFiguresChanged();

private:
    bool modeKnown_ = false;
    bool autonomous_ = false;
    std::vector<hv_module> modules_;
    QStringList cryptoAlgorithms_;
    std::optional<std::pair<unsigned long, unsigned long>> storage_;
};
