/*
 * Writes a colour as screen text: a pattern by its image's name, otherwise as two hex digits per
 * component.
 */
#include "platform/ui/Color.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/Image.h"

namespace plat {

std::string Color::hex() const {
  auto c = [](double v) { return static_cast<int>(std::lround(std::fmin(1.0, std::fmax(0.0, v)) * 255)); };
  if (pattern) return "pattern(" + pattern->name() + ")";
  char buf[16];
  // Alpha 0.999 rounds to 255, so it still prints six digits.
  if (c(a) == 255) {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c(r), c(g), c(b));
  } else {
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c(r), c(g), c(b), c(a));
  }
  return buf;
}

}  // namespace plat
