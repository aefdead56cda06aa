/*
 * Starts the combination on the terminal through the shared runner, which also gets the help text
 * for the command line.
 */
#include "common/entry/run_on_terminal.h"
#include "datatools/datacomb/datacomb.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"datacomb",
    "A third data file whose column i is the second source's column i followed by\n"
    "the first's; the sources stay as they were.", true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunDatacomb); }
