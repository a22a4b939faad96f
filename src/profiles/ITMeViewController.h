#pragma once
// The me page as far as the tab container needs it. Main thread only.

#include "core/ITBaseViewController.h"

class ITMeViewController : public ITBaseViewController {};
