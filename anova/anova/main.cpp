/*
 * Starts the one-way analysis: main hands the arguments, the help text and RunAnova to
 * RunOnTerminal and returns its result.
 */
#include "anova/anova/anova.h"
#include "common/entry/run_on_terminal.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"anova",
    "One-way analysis of variance between subjects: 2 to 500 groups of unequal\n"
    "size.", true,
    korvo::SignificanceSetting::ChoosesTheTails, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunAnova); }
