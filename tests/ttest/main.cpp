#include "common/terminal.h"
#include "tests/ttest/ttest.h"

int main() { return korvo::RunOnTerminal(korvo::RunTtest); }
