#pragma once
// The system's memory warning: posted on the context's notification centre when the device runs short of memory.
// The simulator and tests raise it with postMemoryWarning(). Main thread only.

namespace plat {

inline constexpr const char* kApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";

void postMemoryWarning();

}  // namespace plat
