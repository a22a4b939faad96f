#include "platform/ui/DeviceCommands.h"

#include <string>
#include <vector>

#include "platform/ui/CommandShell.h"
#include "platform/ui/Driver.h"

namespace plat {

namespace {

using Result = CommandShell::Result;
using Args = std::vector<std::string>;

Result refused(std::string message) { return Result{false, false, false, std::move(message)}; }

}  // namespace

void addDeviceCommands(CommandShell& shell, Driver& driver) {
  shell.addCommand("background", "background", "put the app away, as the home button does", [&driver](const Args& a) {
    if (!a.empty()) return refused("usage: background");
    if (!driver.enterBackground()) return refused(driver.lastError());
    return Result{true, false, false, "the app is in the background"};
  });
  shell.addCommand("foreground", "foreground", "bring the app back from the background", [&driver](const Args& a) {
    if (!a.empty()) return refused("usage: foreground");
    if (!driver.enterForeground()) return refused(driver.lastError());
    return Result{true, false, true, "the app is active again"};
  });
}

}  // namespace plat
