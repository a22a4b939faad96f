#pragma once
// Small helpers shared by the toolkit's classes: the not-retaining reference that delegates and targets use, and
// the readable class name the screen text prints.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace plat {

// A delegate or data-source reference that never keeps its object alive. It holds either a weak pointer, or the
// object itself when an object is its own delegate (a list that is its own data source sets this up in its
// constructor, before any shared pointer to it exists; it outlives the reference because it holds it).
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(std::nullptr_t) {}
  template <class U>
  WeakRef(const std::shared_ptr<U>& object) : weak_(std::shared_ptr<T>(object)) {}
  template <class U>
  WeakRef(const std::weak_ptr<U>& object) : weak_(object) {}

  // The object refers to itself.
  static WeakRef self(T* object) {
    WeakRef r;
    r.self_ = object;
    return r;
  }

  // The object for the duration of a call, or null when it is gone. A self reference is not owning.
  std::shared_ptr<T> lock() const {
    if (self_) return std::shared_ptr<T>(std::shared_ptr<T>(), self_);
    return weak_.lock();
  }
  T* get() const { return self_ ? self_ : weak_.lock().get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() {
    weak_.reset();
    self_ = nullptr;
  }

 private:
  std::weak_ptr<T> weak_;
  T* self_ = nullptr;
};

// The text in double quotes for the screen text: quotes and backslashes escaped, line breaks, tabs and every other
// control written out as terminalText writes them, so that the text keeps to its line.
std::string quoteText(std::string_view text);

// The class's name without namespaces ("plat::Button" -> "Button", "ITLoginViewController" as is).
std::string readableClassName(const std::type_info& type);

}  // namespace plat
