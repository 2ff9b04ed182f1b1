/*
 * Carries the step from registry.cpp to the widget; includes nothing itself.
 */
#pragma once
void Make();
