/*
 * Passes the process arguments to ManagerEntry::run and returns its exit code.
 */
#include "ManagerEntry.h"

int main(int argc, char** argv)
{
    return ManagerEntry::run(argc, argv);
}
