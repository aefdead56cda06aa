/*
 * Passes the command line, the help text and RunDatafix to RunOnTerminal, whose result becomes the
 * exit code.
 */
#include "common/entry/run_on_terminal.h"
#include "datatools/datafix/datafix.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"datafix",
    "A copy of a data file with chosen items corrected; the source stays as it was.", true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunDatafix); }
