#pragma once

#include <functional>

// Runs a long piece of work (a key derivation, a key generation) off the
// user-interface thread and waits for it with a wait cursor. The windows keep
// painting meanwhile but take no input, so the program looks busy rather
// than hung, and nothing else starts until the work is done.
class BusyOperation
{
public:
    static void run(const std::function<void()>& work);
};
