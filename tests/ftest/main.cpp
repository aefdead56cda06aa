/*
 * Hands the command line, the help record and RunFtest to RunOnTerminal, whose result becomes the
 * exit status.
 */
#include "common/entry/run_on_terminal.h"
#include "tests/ftest/ftest.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"ftest",
    "The F test of two variances, of samples typed in or read from data files.", true,
    korvo::SignificanceSetting::ChoosesTheTails, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunFtest); }
