// The signals that ask the program to end become a byte on a pipe that the
// wait watches; one the program was started to ignore stays ignored.
#include <gtest/gtest.h>

#include <csignal>

#include "toolkit/sdl/SignalPipe.h"

TEST(SignalPipeTest, EndSignalsWakeThePipeOnce) {
  SignalPipe pipe;
  EXPECT_FALSE(pipe.Take());
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
    std::raise(s);
    std::raise(s);
    EXPECT_TRUE(pipe.Take()) << s;
    EXPECT_FALSE(pipe.Take()) << s;
  }
}

TEST(SignalPipeTest, ASignalIgnoredAtStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  {
    SignalPipe pipe;
    std::raise(SIGHUP);
    EXPECT_FALSE(pipe.Take());
  }
  std::signal(SIGHUP, SIG_DFL);
}
