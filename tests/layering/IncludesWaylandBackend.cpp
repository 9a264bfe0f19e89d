// Compiles only in a target that links the Wayland backend.
#include "toolkit/wayland/WaylandWindowSystem.h"
