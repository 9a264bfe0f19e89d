// Compiles only in a target that links the scripted window system.
#include "toolkit/headless/HeadlessBackend.h"
