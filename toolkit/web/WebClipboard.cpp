#include "toolkit/web/WebClipboard.h"

#include <emscripten.h>

// NOLINTBEGIN: emscripten's glue macros
EM_JS(void, PageCopy, (const char* text), { Module.kunoPage.copy(UTF8ToString(text)); });
// NOLINTEND

void WebClipboard::SetText(const std::string& text) { PageCopy(text.c_str()); }
