#pragma once
// The running program on Win32: the resources it handed to RunProgram.

#include "platform/resources.h"

const ProgramResources& ProgramResourcesOf();
