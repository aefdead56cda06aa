#include "common/process/run_on_terminal.h"
#include "datatools/datacomb/datacomb.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatacomb); }
