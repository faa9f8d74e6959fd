// A program on the top library, which reaches lower through it.
#include "lower/lower.h"
#include "upper/upper.h"
int main() { return upper() + lower(); }
