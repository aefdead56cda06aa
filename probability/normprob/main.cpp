/*
 * Hands the normal-tail program and its command-line help to the shared terminal runner, whose
 * result becomes the exit code.
 */
#include "common/entry/run_on_terminal.h"
#include "probability/normprob/normprob.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"normprob",
    "The tail area of a normal distribution beyond a value X.", false,
    korvo::SignificanceSetting::ChoosesTheTails, true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunNormprob); }
