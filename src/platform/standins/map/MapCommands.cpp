/*
 * Registers the simulator's locate command and holds the fixed city table. The command checks its
 * two degree arguments, stores the point as the vendor's fix for every later start, and delivers
 * it at once to the services already running.
 */
#include "platform/standins/map/MapCommands.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/standins/map/MapVendor.h"
#include "platform/ui/CommandShell.h"

namespace plat {

namespace {

// A latitude or longitude as typed, within its range.
bool parseDegrees(const std::string& text, double limit, double& value) {
  // Accepts only text that strtod consumes whole, finite and within plus or minus limit. For
  // example, "91" fails against 90, and "12abc" stops at the letter. Empty text needs its own
  // check, since strtod then leaves end at the terminator.
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end && *end == '\0' && std::isfinite(value) && std::fabs(value) <= limit;
}

}  // namespace

void addMapCommands(CommandShell& shell) {
  using Result = CommandShell::Result;
  shell.addCommand(
      "locate", "locate LAT LON", "the phone's position: every later location fix, and one fix now",
      [](const std::vector<std::string>& args) {
        double latitude = 0, longitude = 0;
        if (args.size() != 2 || !parseDegrees(args[0], 90, latitude) || !parseDegrees(args[1], 180, longitude)) {
          return Result{false, false, false, "usage: locate LAT LON (degrees)"};
        }
        auto& vendor = MapVendor::shared();
        // Stored first so that services started later report this point too; deliverLocation
        // covers those already running.
        vendor.setLocationFix(Coordinate{latitude, longitude});
        vendor.deliverLocation(Coordinate{latitude, longitude});
        char line[80];
        std::snprintf(line, sizeof line, "located at %f,%f", latitude, longitude);
        return Result{true, false, true, line};
      });
}

const std::vector<GeoCodeCity>& largeCityCentres() {
  static const std::vector<GeoCodeCity> cities = {
      {"北京市", "北京市", {39.9042, 116.4074}}, {"上海市", "上海市", {31.2304, 121.4737}},
      {"天津市", "天津市", {39.3434, 117.3616}}, {"重庆市", "重庆市", {29.5630, 106.5516}},
      {"广东省", "广州市", {23.1291, 113.2644}}, {"广东省", "深圳市", {22.5431, 114.0579}},
      {"浙江省", "杭州市", {30.2741, 120.1551}}, {"江苏省", "南京市", {32.0603, 118.7969}},
      {"四川省", "成都市", {30.5728, 104.0668}}, {"湖北省", "武汉市", {30.5928, 114.3055}},
      {"陕西省", "西安市", {34.3416, 108.9398}}, {"河北省", "石家庄市", {38.0428, 114.5149}},
  };
  return cities;
}

}  // namespace plat
