/*
 * Registers four shell commands that act on what surrounds the app. Background and foreground go
 * through the driver. Camera either sets the shared camera's access or, through the driver, shows
 * it a code or a picture. Photos sets whether the shared photo library refuses access. Each
 * handler checks its arguments first; on failure it answers with a refused result that carries a
 * usage line or the driver's last error.
 */
#include "platform/ui/DeviceCommands.h"

#include <string>
#include <vector>

#include "platform/standins/photos/Camera.h"
#include "platform/standins/photos/PhotoLibrary.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/Driver.h"

namespace plat {

namespace {

using Result = CommandShell::Result;
using Args = std::vector<std::string>;

Result refused(std::string message) { return Result{false, false, false, std::move(message)}; }

// Rejoins the words from `from` on with single spaces, so a text given as several words is passed
// on as one: {"code", "a", "b"} from 1 gives "a b".
std::string joined(const Args& a, size_t from) {
  std::string out;
  for (size_t i = from; i < a.size(); ++i) out += (i > from ? " " : "") + a[i];
  return out;
}

constexpr const char* kCameraUsage = "usage: camera code TEXT | camera picture FILE | camera allow|deny|restrict";

}  // namespace

// The handlers keep a reference to the driver, so the driver must outlive the shell's commands.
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
  shell.addCommand("camera", "camera code TEXT|picture FILE",
                   "hold the QR code of the text (or a picture file) before the camera until a scanner reads it; "
                   "camera allow|deny|restrict sets the app's access",
                   [&driver](const Args& a) {
                     if (a.empty()) return refused(kCameraUsage);
                     auto& camera = Camera::shared();
                     // Checked before the code and picture forms, so a lone access word is taken
                     // as a setting; "camera code" alone falls through to the usage line.
                     if (a.size() == 1 && (a[0] == "allow" || a[0] == "deny" || a[0] == "restrict")) {
                       camera.setAuthorization(a[0] == "allow"  ? CameraAuthorization::Authorized
                                               : a[0] == "deny" ? CameraAuthorization::Denied
                                                                : CameraAuthorization::Restricted);
                       return Result{true, false, false, "camera access: " + a[0]};
                     }
                     if (a.size() < 2 || (a[0] != "code" && a[0] != "picture")) return refused(kCameraUsage);
                     // True only when the driver saw a code read; otherwise its last error gives
                     // the reason.
                     bool read = a[0] == "code" ? driver.showCodeToCamera(joined(a, 1))
                                                : driver.showPictureToCamera(joined(a, 1));
                     if (!read) return refused(driver.lastError());
                     return Result{true, false, true, "the camera read the code"};
                   });
  shell.addCommand(
      "photos", "photos allow|refuse", "let the app use the photo library and its album, or refuse it",
      [](const Args& a) {
        // Exactly one word; anything else, extra words included, is refused before the photo
        // library is touched.
        if (a.size() != 1 || (a[0] != "allow" && a[0] != "refuse")) {
          return refused("usage: photos allow|refuse");
        }
        PhotoLibrary::shared().setAccessRefused(a[0] == "refuse");
        return Result{true, false, false, "photo access: " + std::string(a[0] == "refuse" ? "refused" : "allowed")};
      });
}

}  // namespace plat
