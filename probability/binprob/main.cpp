/*
 * Hands RunBinprob and the program's help record to RunOnTerminal and returns its result as the
 * exit status.
 */
#include "common/entry/run_on_terminal.h"
#include "probability/binprob/binprob.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"binprob",
    "The exact binomial probability of k successes in n trials.", false,
    korvo::SignificanceSetting::ChangesNothing, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunBinprob); }
