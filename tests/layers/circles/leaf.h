/*
 * Includes nothing, so a file including it joins no circle through it.
 */
#pragma once
int Leaf();
