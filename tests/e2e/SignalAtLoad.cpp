// Preloaded into the game, sends it SIGTERM while the libraries are being
// initialised: before the program's static objects and before main. The game
// must take the request once its loop runs and close normally.
#include <csignal>

[[gnu::constructor]] static void SignalAtLoad() { std::raise(SIGTERM); }
