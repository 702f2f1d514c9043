#pragma once

#include "hv_module.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

class QWidget;
class ServiceCapabilities;
class ServiceOperations;

// What start-up asks the client service once it answers, over the
// connection the caller holds open with the exchange lock: the version
// verdict, the work mode, whether the backup server holds a client password
// (the first one is set here), the modules and the crypto algorithms. Each
// failure is told as it happens.
class StartupQueries
{
    Q_DECLARE_TR_FUNCTIONS(StartupQueries)

public:
    StartupQueries(ServiceOperations& operations, ServiceCapabilities& capabilities, QWidget* window);

    bool check_halvane_version();
    bool check_active_autonomous_mode();
    // `payload_lost` is set when the one message that should carry the list
    // never came, which start-up treats as fatal.
    std::vector<hv_module> get_modules(bool* payload_lost = nullptr);
    void checkModuleArchivingSupport(std::vector<hv_module>& modules);
    QStringList ask_supported_crypto_algorithms();
    // In client-server mode the manager cannot be used before the backup
    // server holds a password for this client; the user sets the first one.
    bool does_server_have_client_password();

private:
    ServiceOperations& operations_;
    ServiceCapabilities& capabilities_;
    QWidget* window_;
};
