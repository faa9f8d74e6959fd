// The bottom library of the include check's small tree.
#pragma once
int lower();
