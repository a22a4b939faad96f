#pragma once
// A circular image view: each time it is about to go into a window it fills and clips its image and rounds its
// corners to half its height, with a grey border colour. Main thread only.

#include "platform/ui/ImageView.h"

class ITRoundImageView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  void willMoveToWindow(plat::Window* newWindow) override;
};
