#pragma once
// The system's memory warning: posted on the context's notification centre when the device runs short of memory.
// The simulator and tests raise it with postMemoryWarning(), which also tells every page of the windows
// (didReceiveMemoryWarning), as the phone does. Main thread only.

namespace plat {

inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

void postMemoryWarning();

}  // namespace plat
