#include "anova/anovarep/anovarep.h"
#include "common/terminal.h"

int main() { return korvo::RunOnTerminal(korvo::RunAnovarep); }
