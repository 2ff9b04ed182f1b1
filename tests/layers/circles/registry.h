/*
 * Carries the step from program.cpp to the registry; includes nothing itself.
 */
#pragma once
void Keep();
