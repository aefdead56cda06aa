#include "anova/anovarep/anovarep.h"
#include "common/run_on_terminal.h"

int main() { return korvo::RunOnTerminal(korvo::RunAnovarep); }
