/*
 * The middle step of the three-file circle, from program to widget.
 */
#include "registry.h"

#include "widget.h"

void Keep() { Make(); }
