#include "common/terminal.h"
#include "datatools/datacomb/datacomb.h"

int main() { return korvo::RunOnTerminal(korvo::RunDatacomb); }
