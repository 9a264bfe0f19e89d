/*
 * Destroys owned components, either all from the back or one found by its address.
 */
#include "toolkit/base/TComponent.h"

TComponent::~TComponent() { DestroyComponents(); }

// Popping singly fixes the order, which the vector's own destruction leaves unspecified.
void TComponent::DestroyComponents() {
  while (!components_.empty()) components_.pop_back();
}

void TComponent::DestroyComponent(TComponent* component) {
  std::erase_if(components_, [&](const auto& c) { return c.get() == component; });
}
