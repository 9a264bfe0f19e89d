// Compiles only in a target that links the SDL backend.
#include "toolkit/sdl/SdlWindowSystem.h"
