#pragma once
// The fans page as far as the tab container needs it. Main thread only.

#include "core/ITBaseViewController.h"

class ITInvitePowderViewController : public ITBaseViewController {};
