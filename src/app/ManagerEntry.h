#pragma once

// The manager's start: locale, application, window, event loop.
class ManagerEntry
{
public:
    // Returns the process exit code.
    static int run(int argc, char** argv);
};
