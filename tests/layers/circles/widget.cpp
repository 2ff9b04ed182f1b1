/*
 * Closes the three-file circle through program.h; leaf.h is a side branch.
 */
#include "widget.h"

#include "program.h"
#include "leaf.h"

void Make() { Run(); }
