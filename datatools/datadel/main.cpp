/*
 * Runs the deletion program on the terminal and returns what RunOnTerminal gives as the exit
 * status.
 */
#include "common/entry/run_on_terminal.h"
#include "datatools/datadel/datadel.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"datadel",
    "A copy of a data file without chosen items; the source stays as it was.", true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunDatadel); }
