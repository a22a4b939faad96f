#pragma once
// One industry on the interested-industries grid: its id in `indicate`, grey until it is chosen, then blue on the
// highlighted background; its name wraps whole words over as many lines as the square needs. Main thread only.

#include "core/ITBaseButton.h"

class ITIndustryButton : public ITBaseButton {
 public:
  ITIndustryButton();
};
