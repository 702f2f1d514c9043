/*
 * Stores what callers report about the service and emits a signal once the new values are in
 * place, so a directly connected slot reads them.
 */
#include "ServiceCapabilities.h"

#include <sys/utsname.h>

std::string ServiceCapabilities::nodeName()
{
    struct utsname names
    {
    };
    if (uname(&names) != 0)
        return std::string();
    return names.nodename;
}

void ServiceCapabilities::setMode(bool autonomous)
{
    // The first report counts as a change even when it is false, the value `autonomous_` starts
    // with.
    const bool changed = !modeKnown_ || autonomous != autonomous_;
    modeKnown_ = true;
    autonomous_ = autonomous;
    if (changed)
        emit modeChanged(autonomous);
}

void ServiceCapabilities::setCapabilities(std::vector<hv_module> modules, QStringList cryptoAlgorithms)
{
    modules_ = std::move(modules);
    cryptoAlgorithms_ = std::move(cryptoAlgorithms);
    emit capabilitiesKnown();
}

void ServiceCapabilities::setStorageFigures(std::optional<std::pair<unsigned long, unsigned long>> figures)
{
    storage_ = std::move(figures);
    emit storageFiguresChanged();
}
