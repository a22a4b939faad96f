#pragma once
// The find page as far as the tab container needs it. Main thread only.

#include "core/ITBaseViewController.h"

class ITFindViewController : public ITBaseViewController {};
