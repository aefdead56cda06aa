#include "anova/anova/anova.h"
#include "common/terminal.h"

int main() { return korvo::RunOnTerminal(korvo::RunAnova); }
