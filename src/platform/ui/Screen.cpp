/*
 * Implements the screen and device objects, each fetched from the current application context.
 * Every getter and setter takes that object's own mutex, so a read on another thread sees a whole
 * value. configureScreen applies a test's size, scale and idiom one setter at a time, each under
 * its own lock.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/Application.h"

namespace plat {

Screen& Screen::current() { return *Application::current().single<Screen>(); }

Size Screen::size() const {
  std::lock_guard lock(mutex_);
  return size_;
}

Rect Screen::bounds() const {
  std::lock_guard lock(mutex_);
  return Rect(0, 0, size_.width, size_.height);
}

double Screen::scale() const {
  std::lock_guard lock(mutex_);
  // removeScale only clears the flag, so the old scale stays stored but 1 is reported until
  // setScale runs again.
  return hasScale_ ? scale_ : 1.0;
}

bool Screen::hasScale() const {
  std::lock_guard lock(mutex_);
  return hasScale_;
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
  hasScale_ = true;
}

void Screen::removeScale() {
  std::lock_guard lock(mutex_);
  hasScale_ = false;
}

void Screen::setIdiom(UserInterfaceIdiom idiom) {
  std::lock_guard lock(mutex_);
  idiom_ = idiom;
}

Device& Device::current() { return *Application::current().single<Device>(); }

std::string Device::systemVersion() const {
  std::lock_guard lock(mutex_);
  return systemVersion_;
}

void Device::setSystemVersion(std::string version) {
  std::lock_guard lock(mutex_);
  systemVersion_ = std::move(version);
}

// Derived from the screen's idiom, so configureScreen with Pad turns the model into "iPad".
std::string Device::model() const { return userInterfaceIdiom() == UserInterfaceIdiom::Pad ? "iPad" : "iPhone"; }

void configureScreen(Size size, double scale, UserInterfaceIdiom idiom) {
  auto& screen = Screen::current();
  screen.setSize(size);
  // A scale of 0 or below means no scale factor: hasScale becomes false and scale() returns 1.
  if (scale > 0) {
    screen.setScale(scale);
  } else {
    screen.removeScale();
  }
  screen.setIdiom(idiom);
}

}  // namespace plat
