#pragma once
// The phone around the app as the simulator works it: the home button and the app's icon (`background`,
// `foreground`). Main thread only.

namespace plat {

class CommandShell;
class Driver;

void addDeviceCommands(CommandShell& shell, Driver& driver);

}  // namespace plat
