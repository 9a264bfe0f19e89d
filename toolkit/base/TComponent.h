#pragma once
// Objects and components. A component owns the components added to it and
// destroys them, last added first, when it is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "toolkit/base/Events.h"

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

class TComponent : public TObject {
 public:
  ~TComponent() override;

  [[nodiscard]] const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Takes ownership of `component` and returns it for the caller's use.
  template <class T>
  T* Add(std::unique_ptr<T> component) {
    T* raw = component.get();
    components_.push_back(std::move(component));
    return raw;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<TComponent>>& Components() const { return components_; }
  // Destroys an owned component at once.
  void DestroyComponent(TComponent* component);

 protected:
  // Destroys the owned components now, last added first.
  void DestroyComponents();

 private:
  std::string name_;
  std::vector<std::unique_ptr<TComponent>> components_;
};
