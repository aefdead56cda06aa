#include "common/entry/run_on_terminal.h"
#include "datatools/dataview/dataview.h"

namespace {

constexpr korvo::ProgramHelp kHelp{"dataview",
    "A data file's columns summed up and drawn as box plots on one scale, with the\n"
    "items beyond the fences named; it never writes a data file.", true};

}  // namespace

int main(int argc, char** argv) { return korvo::RunOnTerminal(argc, argv, kHelp, korvo::RunDataview); }
