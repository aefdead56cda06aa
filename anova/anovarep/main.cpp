/*
 * Hands the repeated measures analysis and its help text to the shared terminal entry, whose
 * result becomes the process's exit status.
 */
#include "anova/anovarep/anovarep.h"
#include "common/entry/run_on_terminal.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"anovarep",
    "One-way analysis of variance with repeated measures: 2 to 10 conditions on\n"
    "the same 1 to 650 subjects.", true,
    korvo::SignificanceSetting::ChoosesTheTails, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunAnovarep); }
