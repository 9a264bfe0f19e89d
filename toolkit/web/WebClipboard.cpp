/*
 * Hands the text to the page's script, up to its first zero byte.
 */
#include "toolkit/web/WebClipboard.h"

#include <emscripten.h>

EM_JS(void, PageCopy, (const char* text), { Module.kunoPage.copy(UTF8ToString(text)); });

void WebClipboard::SetText(const std::string& text) { PageCopy(text.c_str()); }
