// The ferrovex executable: everything happens in program_main.
#include "app/entry.h"

int main(int argc, char** argv) { return fvx::program_main(argc, argv); }
