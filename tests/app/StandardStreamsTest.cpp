// A program started with standard error closed gets it back on /dev/null, so
// the next file it opens does not take number 2 and receive its reports.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/StandardStreams.h"

namespace {
// Run in a child, so that the test's own streams stay as they are.
int ChildExitCode(void (*body)()) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Target(int fd) {
  char path[PATH_MAX] = {};
  const ssize_t n = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}
}  // namespace

TEST(StandardStreamsTest, ClosedStreamsReopenOnDevNull) {
  EXPECT_EQ(ChildExitCode([] {
              close(STDIN_FILENO);
              close(STDERR_FILENO);
              OpenStandardStreams();
              if (Target(STDIN_FILENO) != "/dev/null" || Target(STDERR_FILENO) != "/dev/null") _exit(1);
              // The next file gets a number of its own.
              const int file = open("/proc/self/exe", O_RDONLY);
              if (file <= STDERR_FILENO) _exit(2);
            }),
            0);
}

TEST(StandardStreamsTest, OpenStreamsAreLeftAlone) {
  EXPECT_EQ(ChildExitCode([] {
              const std::string before = Target(STDOUT_FILENO);
              OpenStandardStreams();
              if (Target(STDOUT_FILENO) != before) _exit(1);
            }),
            0);
}
