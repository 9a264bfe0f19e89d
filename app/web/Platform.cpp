#include "app/Platform.h"

#include "toolkit/web/WebBackend.h"

// A page has no process to prepare: standard error is the browser's console.
void PrepareProcess() {}

// The page's file name gives the title as a program file's does. Addresses
// are written in lower case, program names capitalised: the page
// kunoferch.html is the program Kunoferch. An address that ends in a folder
// names no file.
std::string ProgramFile() {
  std::string path = PagePath();
  const std::size_t name = path.rfind('/') + 1;
  if (name >= path.size()) return "Kunoferch";
  if (path[name] >= 'a' && path[name] <= 'z') path[name] = static_cast<char>(path[name] - 'a' + 'A');
  return path;
}

std::unique_ptr<WindowSystem> CreatePlatformWindowSystem() { return CreateWebWindowSystem(); }
