/*
 * Lets dialog.cpp call TakeMessage without including anything of the dialog here.
 */
#pragma once
void TakeMessage();
