// A library beside the other two, linked by neither.
#pragma once
int side();
