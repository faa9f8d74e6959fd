// The library beside.
#include "side/side.h"
int side() { return 2; }
