#pragma once
// The text under the asset grid: how many photos (and videos) the album holds. Main thread only.

#include <memory>

#include "platform/ui/View.h"

namespace plat {
class Label;
}

class GPImagePickerFooterView : public plat::View {
 public:
  explicit GPImagePickerFooterView(const plat::Rect& frame);
  std::shared_ptr<plat::Label> titleLabel;
};
