// The bottom library.
#include "lower/lower.h"
int lower() { return 1; }
