#include "common/process/run_on_terminal.h"
#include "datatools/datadel/datadel.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatadel); }
