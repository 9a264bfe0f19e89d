#pragma once
// The classes a stored layout can name.
#include <string>

class ComponentClass;

// The class of that name; nothing for an unknown one.
const ComponentClass* FindComponentClass(const std::string& name);
