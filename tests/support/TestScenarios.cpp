/*
 * Builds the scenarios the tests give the service: three modules, three algorithm names and a
 * password hash, with the autonomous one made from a copy of the client-server one, so that a
 * change to the first reaches both.
 */
#include "TestScenarios.h"

namespace {

hv_module module(const std::string& name, const std::string& systemName, bool filesystem, bool archiving)
{
    hv_module m;
    m.name = name;
    m.system_name = systemName;
    m.filesystem = filesystem;
    m.default_resource = filesystem ? "/home" : "";
    m.incremental_allowed = true;
    m.archiving_supported = archiving;
    return m;
}

} // namespace

hvsim::Scenario TestScenarios::clientServer()
{
    hvsim::Scenario s;
    s.mode = hvsim::Scenario::Mode::ClientServer;
    s.passwordHash = std::string("$1$mzq7fhal$abcdefghijklmnopqrstu.");
    s.modules = {module("File system", "filesystem", true, true),
                 module("Block devices", "block_devices", true, false),
                 module("PostgreSQL", "postgresql", false, true)};
    s.cryptoAlgorithms = {"nocrypt", "aes-256-cbc", "gost89"};
    return s;
}

hvsim::Scenario TestScenarios::autonomous()
{
    hvsim::Scenario s = clientServer();
    s.mode = hvsim::Scenario::Mode::Autonomous;
    // 125 is a quarter of 500, and ULL makes the shift 64-bit, since 500 * 2^30 does not fit in 32
    // bits.
    s.storageCapacity = 500ULL << 30;
    s.storageFree = 125ULL << 30;
    return s;
}
