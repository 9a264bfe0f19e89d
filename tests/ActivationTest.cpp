#include "support/ScriptedAppTest.h"
