#include "common/process/run_on_terminal.h"
#include "probability/binprob/binprob.h"

int main() { return korvo::RunOnTerminal(korvo::RunBinprob); }
