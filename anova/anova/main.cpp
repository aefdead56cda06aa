#include "anova/anova/anova.h"
#include "common/process/run_on_terminal.h"

int main() { return korvo::RunOnTerminal(korvo::RunAnova); }
