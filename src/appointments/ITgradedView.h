#pragma once
// Read-only stars for a stored score of 0..100 (stars = points / 20), optionally followed by the score as
// "%0.1f分". Main thread only.

#include <memory>
#include <string>

#include "core/ITRateView.h"

class ITgradedView {
 public:
  static std::shared_ptr<ITRateView> addRateViewWithrating(float score);
  // Nothing for a blank score; a text that is no number reads as 0 (empty stars).
  static std::shared_ptr<plat::View> gradeView(const std::string& score, bool gradtype);
};
