#include "common/process/run_on_terminal.h"
#include "probability/normprob/normprob.h"

int main() { return korvo::RunOnTerminal(korvo::RunNormprob); }
