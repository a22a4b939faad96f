#pragma once
// The home page as far as the shell needs it: the bottom page of the navigation stack that becomes the window's root
// after login and at start-up. The hub itself comes with the home pages. Main thread only.

#include "core/ITBaseViewController.h"

class ITHomeController : public ITBaseViewController {};
