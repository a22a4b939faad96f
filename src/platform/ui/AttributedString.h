#pragma once
// Text with attributes over ranges (UTF-16 units, as the platform counts them): foreground colour and font.

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

struct AttributedString {
  struct Run {
    TextRange range;
    std::optional<Color> color;
    std::optional<Font> font;
    bool operator==(const Run&) const = default;
  };
  std::string text;  // UTF-8
  std::vector<Run> runs;
  bool operator==(const AttributedString&) const = default;
};

}  // namespace plat
