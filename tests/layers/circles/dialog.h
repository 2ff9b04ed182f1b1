/*
 * Included by queue.cpp as well, which closes the circle with dialog.cpp.
 */
#pragma once
void ShowDialog();
