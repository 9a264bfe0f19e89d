#pragma once
#ifndef KUNO_BACKEND_HEADLESS
#error \
    "toolkit/headless is a window-system backend: only targets linking toolkit_headless may include its headers"
#endif
// The scripted window system, as tests make it: unlike the other backends'
// it names no platform's type, so a test makes it and scripts it directly.
#include "toolkit/headless/HeadlessWindowSystem.h"
