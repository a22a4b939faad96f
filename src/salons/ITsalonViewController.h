#pragma once
// A stand-in for the speaker-salon list ("沙龙") until it is built: the hub holds it as one of its pages and shows
// nothing more on it. Main thread only.

#include "core/ITBaseViewController.h"

class ITsalonViewController : public ITBaseViewController {
 public:
  ITsalonViewController() { setTitle("沙龙"); }
};
