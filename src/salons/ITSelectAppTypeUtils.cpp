#include "salons/ITSelectAppTypeUtils.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/UserDefaults.h"

namespace ITSelectAppTypeUtils {

void selectDefaultAppModel() {
  auto& defaults = plat::Application::current().userDefaults();
  if (!defaults.stringForKey("kKeyShowAppModel").empty()) return;
  defaults.setString("kKeyShowAppModel", "kShowNormalAppModel");
  defaults.synchronize();
}

}  // namespace ITSelectAppTypeUtils
