/*
 * The way back of the two-file circle: TakeMessage calls ShowDialog again.
 */
#include "queue.h"

#include "dialog.h"

void TakeMessage() { ShowDialog(); }
