#pragma once
// The phone around the app as the simulator works it: the home button and the app's icon (`background`,
// `foreground`), a code held before the camera and the camera's access (`camera`), the access to the photos
// (`photos`). Main thread only.

namespace plat {

class CommandShell;
class Driver;

void addDeviceCommands(CommandShell& shell, Driver& driver);

}  // namespace plat
