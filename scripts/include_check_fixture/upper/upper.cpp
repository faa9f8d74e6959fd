// The top library.
#include "upper/upper.h"
int upper() { return lower() + 1; }
