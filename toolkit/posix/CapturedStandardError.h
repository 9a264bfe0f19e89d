#pragma once
// Standard error going into a pipe for a while, so that what a library writes
// there (Xlib and libxcb print a server's refusal) can be read back. Should
// the process abort meanwhile, what was written is passed on first. One
// capture at a time.
#include <string>

class CapturedStandardError {
 public:
  // Where no pipe can be made, standard error stays as it is.
  CapturedStandardError();
  CapturedStandardError(const CapturedStandardError&) = delete;
  CapturedStandardError& operator=(const CapturedStandardError&) = delete;
  ~CapturedStandardError() { Restore(); }

  // Puts standard error back and returns what was written meanwhile.
  std::string Release();

 private:
  void Restore();

  int pipe_[2] = {-1, -1};
  int saved_ = -1;
  int error_ = 0;
  bool passOnAbort_ = false;
};
