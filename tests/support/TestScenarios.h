#pragma once

#include "Scenario.h"

// Small scenarios for the manager's tests: a few modules, algorithms and
// records, enough to see every column and flag.
class TestScenarios
{
public:
    static hvsim::Scenario clientServer();
    static hvsim::Scenario autonomous();
};
