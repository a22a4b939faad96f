#include "platform/ui/Screen.h"

#include "platform/foundation/Application.h"

namespace plat {

Screen& Screen::current() { return *Application::current().single<Screen>(); }

Size Screen::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

double Screen::scale() const {
  std::lock_guard lock(mutex_);
  return scale_;
}

UserInterfaceIdiom Screen::idiom() const {
  std::lock_guard lock(mutex_);
  return idiom_;
}

void Screen::setSize(Size size) {
  std::lock_guard lock(mutex_);
  size_ = size;
}

void Screen::setScale(double scale) {
  std::lock_guard lock(mutex_);
  scale_ = scale;
}

void Screen::setIdiom(UserInterfaceIdiom idiom) {
  std::lock_guard lock(mutex_);
  idiom_ = idiom;
}

}  // namespace plat
