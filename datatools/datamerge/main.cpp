#include "common/process/run_on_terminal.h"
#include "datatools/datamerge/datamerge.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatamerge); }
