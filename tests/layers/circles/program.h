/*
 * Included by widget.cpp too, the step that closes the three-file circle.
 */
#pragma once
void Run();
