#pragma once
// A plain view with a 1-point light grey border. Main thread only.

#include "platform/ui/View.h"

class ITBaseborderView : public plat::View {
 public:
  ITBaseborderView();
  explicit ITBaseborderView(const plat::Rect& frame);
};
