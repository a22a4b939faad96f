#include "core/UIDevice+Resolutions.h"
#include "platform/ui/Screen.h"

namespace UIDeviceResolutions {

unsigned currentResolution() {
  const plat::Screen& screen = plat::Screen::current();
  if (screen.idiom() != plat::UserInterfaceIdiom::Phone) return screen.hasScale() ? 5 : 4;
  if (!screen.hasScale()) return 1;
  return screen.size().height * screen.scale() == 960 ? 2 : 3;
}

}  // namespace UIDeviceResolutions
