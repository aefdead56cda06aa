#include "common/terminal.h"
#include "datatools/datamerge/datamerge.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatamerge); }
