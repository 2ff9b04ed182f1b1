#pragma once
// The running program on Qt: its resources and the window classes it has
// registered.

#include <string_view>

#include "platform/resources.h"
#include "platform/window_api.h"

struct PlatformInstance {};

// The resources the program handed to RunProgram.
const ProgramResources& ProgramResourcesOf();

// The registered window class of that name, or nullptr.
const WNDCLASS* FindWindowClass(std::string_view name);
