/*
 * A circle of three: Run calls Keep, Keep Make, Make Run.
 */
#include "program.h"

#include "registry.h"

void Run() { Keep(); }
