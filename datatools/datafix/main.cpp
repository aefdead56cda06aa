#include "common/process/run_on_terminal.h"
#include "datatools/datafix/datafix.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatafix); }
