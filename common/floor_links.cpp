// The program that links one floor of the shared layer whole, against the floors below it
// alone (CMakeLists.txt): it exists to be linked, not run.
int main() { return 0; }
