#include "common/terminal.h"
#include "probability/normprob/normprob.h"

int main() { return korvo::RunOnTerminal(korvo::RunNormprob); }
