#pragma once
// The message page as far as the tab container needs it: a page shown with `refreshFlag` set refreshes its list
// once and clears the flag. The list itself comes with the message centre. Main thread only.

#include "core/ITBaseViewController.h"

class ITMessageViewController : public ITBaseViewController {
 public:
  void viewWillAppear(bool animated) override;

  bool refreshFlag = false;
};
