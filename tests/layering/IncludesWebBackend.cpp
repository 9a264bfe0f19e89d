// Compiles only in a target that links the browser backend.
#include "toolkit/web/WebBackend.h"
