#pragma once
// Failures the toolkit raises, each knowing its class name for the
// start-up failure report.
#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  [[nodiscard]] virtual const char* ClassName() const { return "Exception"; }
};

// A silent failure: ends a handler without an error box.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
  [[nodiscard]] const char* ClassName() const override { return "EAbort"; }
};

// A resource that is not built into the program.
class EResNotFound : public Exception {
 public:
  explicit EResNotFound(const std::string& name) : Exception("Ressource " + name + " nicht gefunden") {}
  [[nodiscard]] const char* ClassName() const override { return "EResNotFound"; }
};

// Stored data (a layout, a picture) that cannot be read.
class EReadError : public Exception {
 public:
  using Exception::Exception;
  [[nodiscard]] const char* ClassName() const override { return "EReadError"; }
};

// The window system failed (no display, a window that cannot be made).
class EWindowSystemError : public Exception {
 public:
  using Exception::Exception;
  [[nodiscard]] const char* ClassName() const override { return "EWindowSystemError"; }
};

// The class name of any failure, as the start-up report shows it.
std::string ExceptionClassName(const std::exception& e);
