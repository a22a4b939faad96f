#include "platform/ui/Screen.h"

#include "platform/foundation/Application.h"

namespace plat {

Screen& Screen::main() { return *Application::current().single<Screen>(); }

Device& Device::current() { return *Application::current().single<Device>(); }

void configureDevice(Size screenSize, double scale, DeviceIdiom idiom) {
  Screen::main().setSize(screenSize);
  if (scale > 0) {
    Screen::main().setScale(scale);
  } else {
    Screen::main().removeScale();
  }
  Device::current().setIdiom(idiom);
  Device::current().setModel(idiom == DeviceIdiom::Pad ? "iPad" : "iPhone");
}

}  // namespace plat
