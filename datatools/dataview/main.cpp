#include "common/process/run_on_terminal.h"
#include "datatools/dataview/dataview.h"

int main() { return korvo::RunOnTerminal(korvo::RunDataview); }
