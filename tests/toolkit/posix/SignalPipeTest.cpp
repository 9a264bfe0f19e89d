// The signals that ask the program to end become a byte on a pipe that the
// wait watches; one the program was started to ignore stays ignored. One the
// loop does not take in time, or a second one, ends the process by the signal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "toolkit/posix/SignalPipe.h"

TEST(SignalPipeTest, AnEndSignalWakesThePipeOnce) {
  for (const int s : {SIGTERM, SIGINT, SIGHUP}) {
    SignalPipe pipe;
    EXPECT_FALSE(pipe.Take()) << s;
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

// Taken or not, a second request ends the process at once, by the second signal.
TEST(SignalPipeDeathTest, ASecondSignalEndsTheProcessByIt) {
  for (const bool taken : {false, true}) {
    EXPECT_EXIT(
        {
          SignalPipe pipe;
          std::raise(SIGTERM);
          if (taken) pipe.Take();
          std::raise(SIGINT);
          std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "")
        << taken;
  }
}

// A program stuck where the loop never looks ends by the signal when the grace is over.
TEST(SignalPipeDeathTest, ASignalNotTakenEndsTheProcessAfterTheGrace) {
  EXPECT_EXIT(
      {
        SignalPipe pipe;
        std::raise(SIGHUP);
        sleep(5 * SignalPipe::kGraceSeconds);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGHUP), "");
}
