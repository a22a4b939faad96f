/*
 * Reads and writes rows of TABLE_LOCATION through the base manager's queue. LEVEL is the primary
 * key, so each level holds at most one row.
 */
#include "store/ITLocationDBManager.h"

#include "platform/foundation/Log.h"
#include "store/ITBaseDBManager.h"
#include "store/sqlite/Database.h"

namespace {

constexpr const char* kSaveLocation =
    "INSERT OR REPLACE INTO TABLE_LOCATION (LEVEL ,CODE , NAME , LATITUDE , LONGTITUDE , CURRENTCITYNAME, ADDRESS) "
    "VALUES (?,?,?,?,?,?,?)";
constexpr const char* kUpdateLocation =
    "UPDATE TABLE_LOCATION SET CODE = ?, NAME = ?, LATITUDE = ?, LONGTITUDE = ?, CURRENTCITYNAME = ?, ADDRESS = ? "
    "WHERE LEVEL = ?";
constexpr const char* kQueryLocation = "SELECT * FROM TABLE_LOCATION";

}  // namespace

ITLocationDBManager::ITLocationDBManager(std::weak_ptr<ITBaseDBManager> dbManager) : dbManager_(std::move(dbManager)) {}

void ITLocationDBManager::saveLocation(const ITLocation& l) {
  // When the base manager is gone, the call does nothing and reports nothing.
  if (auto db = dbManager_.lock()) {
    db->inDatabase([&](store::Database& d) {
      // INSERT OR REPLACE on the LEVEL key overwrites the row already at that level instead of
      // adding a second one.
      d.execute(kSaveLocation, l.level, l.code, l.cityName, l.latitude, l.longitude, l.currentCityName, l.address);
    });
  }
}

void ITLocationDBManager::saveDefaultLocation() {
  saveLocation(ITLocation(0, "440300", "深圳市", "114.12144", "22.549637", "深圳市", "深圳市"));
  IT_LOG("设置默认lbs数据");
}

void ITLocationDBManager::updateLocation(const ITLocation& l) {
  if (auto db = dbManager_.lock()) {
    db->inDatabase([&](store::Database& d) {
      // Matches rows by level only; a level with no row changes nothing.
      d.execute(kUpdateLocation, l.code, l.cityName, l.latitude, l.longitude, l.currentCityName, l.address, l.level);
    });
  }
}

std::vector<ITLocation> ITLocationDBManager::queryLocation() {
  std::vector<ITLocation> rows;
  if (auto db = dbManager_.lock()) {
    db->inDatabase([&](store::Database& d) {
      auto query = d.prepare(kQueryLocation);
      while (query.step() == store::Step::Row) {
        // LEVEL is read as an integer and turned back into decimal text, so a stored "1" comes
        // back as "1".
        rows.emplace_back(static_cast<int>(query.integer("LEVEL")), query.text("CODE"), query.text("NAME"),
                          query.text("LONGTITUDE"), query.text("LATITUDE"), query.text("CURRENTCITYNAME"),
                          query.text("ADDRESS"));
      }
    });
  }
  return rows;
}

std::optional<ITLocation> ITLocationDBManager::getLocationLevel(int n) {
  // Each call queries the whole table again.
  for (auto& location : queryLocation()) {
    if (location.level == std::to_string(n)) return location;
  }
  return std::nullopt;
}

std::optional<ITLocation> ITLocationDBManager::getLocationAuto() {
  // Picked city first, then located, then the default; up to three full queries.
  for (int level : {1, 2, 0}) {
    if (auto location = getLocationLevel(level)) return location;
  }
  return std::nullopt;
}
