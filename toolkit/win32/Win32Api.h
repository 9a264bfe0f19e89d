#pragma once
// windows.h without the macros that would rename the toolkit's own names
// (WindowSystem::CreateWindow, RGB in Types.h) wherever both are seen.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#undef CreateWindow
#undef RGB
