#include "toolkit/web/WebBackend.h"

#include <emscripten.h>

#include <cstdlib>

#include "toolkit/web/WebWindowSystem.h"

// NOLINTBEGIN: emscripten's glue macros
EM_JS(char*, PagePathCopy, (), { return allocateUTF8(Module.kunoPage.path()); });
// NOLINTEND

std::unique_ptr<WindowSystem> CreateWebWindowSystem() { return std::make_unique<WebWindowSystem>(); }

std::string PagePath() {
  char* path = PagePathCopy();
  std::string result(path);
  std::free(path);
  return result;
}
