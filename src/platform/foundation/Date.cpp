/*
 * Gives the current date from the application clock and the device's time zone and locale from
 * settings. An absent or empty setting falls back to a fixed value, and without an application
 * only the fallbacks are used.
 */
#include "platform/foundation/Date.h"

#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"

namespace plat {

namespace {
std::string setting(const char* key, const char* fallback) {
  // With no current application the fallback is returned, so the zone and locale can be read
  // before or without one.
  Application* app = Application::currentOrNull();
  return app ? app->settings().string(key, fallback) : fallback;
}
}  // namespace

// Reads the application clock's wall time, which is virtual in tests.
Date dateNow() { return Date(Application::current().clock().wallNow()); }

std::string deviceTimeZone() {
  std::string zone = setting("timeZone", "");
  // An empty setting counts as absent.
  return zone.empty() ? "Asia/Shanghai" : zone;
}

std::string deviceLocale() {
  std::string locale = setting("locale", "");
  return locale.empty() ? kWireLocale : locale;
}

}  // namespace plat
