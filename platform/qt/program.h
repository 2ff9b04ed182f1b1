#pragma once
// The running program on Qt: its instance.

#include "platform/window_api.h"

struct PlatformInstance {};
