#include "common/process/run_on_terminal.h"
#include "tests/ttest/ttest.h"

int main() { return korvo::RunOnTerminal(korvo::RunTtest); }
