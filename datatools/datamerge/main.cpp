/*
 * Hands the merge routine and its help text to the shared terminal runner, whose result becomes
 * the exit status.
 */
#include "common/entry/run_on_terminal.h"
#include "datatools/datamerge/datamerge.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"datamerge",
    "One data file of several columns from single-column files (up to ten); the\n"
    "sources stay as they were.", true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunDatamerge); }
