// The top library: it links lower.
#pragma once
#include "lower/lower.h"
int upper();
