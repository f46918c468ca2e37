/*
 * Builds a one-entry argument list: the system's program name, else the fallback.
 */
#include "toolkit/CommandLine.h"

NameOnlyCommandLine::NameOnlyCommandLine(int argc, char **argv)
{
    const bool named = argc > 0 && argv && argv[0] && argv[0][0] != '\0';
    argv_[0] = named ? argv[0] : fallback_.data();
    argv_[1] = nullptr;
}
