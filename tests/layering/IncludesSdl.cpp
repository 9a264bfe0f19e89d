// Compiles only where SDL's headers are on the include path.
#include <SDL.h>
