/*
 * Hands the help text and RunTtest to RunOnTerminal, whose return value becomes the exit status of
 * the ttest program.
 */
#include "common/entry/run_on_terminal.h"
#include "tests/ttest/ttest.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"ttest",
    "t tests: one sample against a mean, two independent samples, two correlated\n"
    "samples, typed in or read from data files.", true,
    korvo::SignificanceSetting::ChoosesTheTails, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunTtest); }
