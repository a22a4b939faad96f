#pragma once
// An image view that carries a payload for its page. Main thread only.

#include <any>
#include <string>

#include "platform/ui/ImageView.h"

class ITBaseImageView : public plat::ImageView {
 public:
  using plat::ImageView::ImageView;

  std::string indicate;
  std::string btnID;
  std::any obj;
  bool isContentRect = false;
};
