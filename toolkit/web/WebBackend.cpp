/*
 * Creates the canvas window system, and fetches the page's path from its script.
 */
#include "toolkit/web/WebBackend.h"

#include <emscripten.h>

#include <cstdlib>

#include "toolkit/web/WebWindowSystem.h"

EM_JS(char*, PagePathCopy, (), { return allocateUTF8(Module.kunoPage.path()); });

std::unique_ptr<WindowSystem> CreateWebWindowSystem() { return std::make_unique<WebWindowSystem>(); }

std::string PagePath() {
  char* path = PagePathCopy();
  std::string result(path);
  // allocateUTF8 takes its memory from malloc, so the copy is freed here.
  std::free(path);
  return result;
}
