#include "anova/anovarep/anovarep.h"
#include "common/process/run_on_terminal.h"

int main() { return korvo::RunOnTerminal(korvo::RunAnovarep); }
