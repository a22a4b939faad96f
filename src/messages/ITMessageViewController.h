#pragma once
// The message page as far as the tab container needs it: the flag that asks it to refresh its list when it is
// next shown. The list itself comes with the message centre. Main thread only.

#include "core/ITBaseViewController.h"

class ITMessageViewController : public ITBaseViewController {
 public:
  bool refreshFlag = false;
};
