// Which video driver the SDL backend asks for, and what it reports when the
// display cannot be opened.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "toolkit/base/Exceptions.h"
#include "toolkit/sdl/SdlVideoDriver.h"

namespace {

using Environment = std::map<std::string, std::string>;

VideoDriverChoice Choose(const Environment& env) {
  return ChooseVideoDriver([&](const char* name) -> const char* {
    const auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(VideoDriver, FollowsTheEnvironmentAndNamesTheDisplayItTried) {
  struct Row {
    Environment env;
    std::optional<std::string> driver;
    std::string failure;
  };
  const Row rows[] = {
      {{{"DISPLAY", ":5"}}, "x11", "Cannot open the display: nothing answers at DISPLAY=:5"},
      {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}},
       "x11",
       "Cannot open the display: nothing answers at DISPLAY=:0"},
      {{{"WAYLAND_DISPLAY", "wayland-1"}},
       "wayland",
       "Cannot open the display: nothing answers at WAYLAND_DISPLAY=wayland-1"},
      {{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-1"}},
       "wayland",
       "Cannot open the display: nothing answers at WAYLAND_DISPLAY=wayland-1"},
      {{{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ":0"}},
       std::nullopt,
       "Cannot open the display: SDL_VIDEODRIVER=offscreen failed: why"},
  };
  for (const Row& r : rows) {
    const VideoDriverChoice choice = Choose(r.env);
    EXPECT_EQ(choice.Driver, r.driver) << r.failure;
    // SDL says no more than that the driver it was asked for is not there.
    EXPECT_EQ(choice.Failure(choice.Driver ? *choice.Driver + " not available" : "why"), r.failure);
  }
}

// Where SDL or the connection says why, the report keeps its words.
TEST(VideoDriver, NamesTheRealCauseWithTheWindowSystemsOwnText) {
  using Kind = ConnectionFault::Kind;
  struct Row {
    std::string sdlError;
    ConnectionFault fault;
    std::string failure;
  };
  const Row rows[] = {
      {"x11 not available", {Kind::NoAnswer, {}}, "Cannot open the display: nothing answers at DISPLAY=:5"},
      {"x11 not available",
       {Kind::Refused, "Invalid MIT-MAGIC-COOKIE-1 key"},
       "Cannot open the display: the server at DISPLAY=:5 refused the connection: Invalid MIT-MAGIC-COOKIE-1 "
       "key"},
      {"", {Kind::Refused, {}}, "Cannot open the display: the server at DISPLAY=:5 refused the connection"},
      {"x11 not available",
       {Kind::NoFileDescriptor, "Too many open files"},
       "Cannot open the display: no file descriptor left to connect to DISPLAY=:5: Too many open files"},
      {"",
       {Kind::OutOfMemory, "Cannot allocate memory"},
       "Cannot open the display: out of memory connecting to DISPLAY=:5: Cannot allocate memory"},
      // SDL's own reason wins over what the connection found.
      {"Out of memory", {Kind::NoAnswer, {}}, "Cannot open the display: DISPLAY=:5 failed: Out of memory"},
      {"x11 not available",
       {Kind::Opens, {}},
       "Cannot open the display: DISPLAY=:5 failed: x11 not available"},
  };
  const VideoDriverChoice choice = Choose({{"DISPLAY", ":5"}});
  for (const Row& r : rows) EXPECT_EQ(choice.Failure(r.sdlError, r.fault), r.failure);
}

// Only X11 has a connection the wait can watch beside the signal pipe and a
// software surface to draw into; Wayland has a backend of its own.
TEST(VideoDriver, RefusesDriversItCannotWaitOn) {
  const VideoDriverChoice chosen = Choose({{"DISPLAY", ":5"}});
  EXPECT_EQ(chosen.Refusal("x11"), std::nullopt);
  const VideoDriverChoice named = Choose({{"SDL_VIDEODRIVER", "wayland,x11"}});
  EXPECT_EQ(named.Refusal("x11"), std::nullopt);
  for (const char* driver : {"dummy", "offscreen", "kmsdrm", "wayland"}) {
    EXPECT_EQ(Choose({{"SDL_VIDEODRIVER", driver}}).Refusal(driver),
              std::string("Cannot open the display: SDL_VIDEODRIVER=") + driver + " starts SDL's " + driver +
                  " driver; the game runs on x11 or wayland only");
  }
}

TEST(VideoDriver, WithoutAnyDisplayFailsAtOnce) {
  for (const Environment& env : {Environment{}, Environment{{"DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}}) {
    try {
      Choose(env);
      ADD_FAILURE() << "no failure";
    } catch (const EWindowSystemError& e) {
      EXPECT_STREQ(e.what(), "Cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
  }
}

}  // namespace
