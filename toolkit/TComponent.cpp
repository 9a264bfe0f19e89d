/*
 * Owns child components, destroying them from the back of the list, and finds direct children by
 * exact name, giving null when none matches.
 */
#include "TComponent.h"

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  while (!components_.empty()) components_.pop_back();
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void TComponent::DestroyComponent(TComponent* component) {
  std::erase_if(components_, [&](const auto& c) { return c.get() == component; });
}
