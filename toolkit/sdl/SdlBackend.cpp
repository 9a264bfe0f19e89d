/*
 * Builds the SDL window system and hands its ownership to the caller.
 */
#include "toolkit/sdl/SdlBackend.h"

#include "toolkit/sdl/SdlWindowSystem.h"

std::unique_ptr<WindowSystem> CreateSdlWindowSystem() { return std::make_unique<SdlWindowSystem>(); }
