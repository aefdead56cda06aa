#include "common/terminal.h"
#include "tests/ftest/ftest.h"

int main() { return korvo::RunOnTerminal(korvo::RunFtest); }
