#pragma once
#ifndef KUNO_BACKEND_WEB
#error "toolkit/web is a window-system backend: only targets linking toolkit_web may include its headers"
#endif
// The window system of a web page, for the program to create without seeing
// emscripten.
#include <memory>
#include <string>

#include "toolkit/loop/WindowSystem.h"

// The page's canvas; throws EWindowSystemError when the page has none. When
// it is destroyed the page shows what it has for the program's end.
std::unique_ptr<WindowSystem> CreateWebWindowSystem();
// The path of the page's address ("/kunoferch.html").
std::string PagePath();
