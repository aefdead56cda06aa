#include "common/process/run_on_terminal.h"
#include "tests/ftest/ftest.h"

int main() { return korvo::RunOnTerminal(korvo::RunFtest); }
