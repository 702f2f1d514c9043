#pragma once

#include "Scenario.h"

#include <string>

namespace hvsim {

// Reads a scenario from JSON. The shipped examples are
// sim/scenarios/client-server.json and sim/scenarios/autonomous.json; they
// show every key. Unknown keys and values of the wrong type are errors, so
// that a misspelt key does not silently fall back to a default.
class ScenarioJson
{
public:
    static bool load(const std::string& path, Scenario& scenario, std::string& error);
    static bool parse(const std::string& json, Scenario& scenario, std::string& error);
    // The path of a shipped example scenario by name, e.g. "autonomous".
    static std::string samplePath(const std::string& name);
};

} // namespace hvsim
