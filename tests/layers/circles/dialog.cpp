/*
 * One side of a two-file circle: ShowDialog and TakeMessage call each other.
 */
#include "dialog.h"

#include "leaf.h"
#include "queue.h"

void ShowDialog() { TakeMessage(); }
