/*
 * Puts the exception's class, the program file's name and the location as eight hexadecimal digits
 * on one line, then the failure's message on the next.
 */
#include "app/StartupFailure.h"

#include <cstdio>

#include "toolkit/base/Exceptions.h"
#include "toolkit/base/FileName.h"

std::string StartupFailureText(const std::exception& e, const std::string& programFile, unsigned location) {
  char where[9];
  std::snprintf(where, sizeof where, "%08X", location);
  const std::string module = FileName(programFile);
  std::string message = e.what();
  if (message.empty() || message.back() != '.') message += '.';
  return "Exception " + ExceptionClassName(e) + " im Modul " + module + " bei " + where + ".\n" + message;
}
