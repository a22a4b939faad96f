#pragma once
// The TABLE_LOCATION rows (default, picked and located city) and which of them is the current city. Every row
// operation runs on the database queue and is synchronous for its caller, from any thread.

#include <memory>
#include <optional>
#include <vector>

#include "store/ITLocation.h"

class ITBaseDBManager;

class ITLocationDBManager {
 public:
  explicit ITLocationDBManager(std::weak_ptr<ITBaseDBManager> dbManager);

  // Stores the row of the location's level, replacing an earlier one of that level.
  void saveLocation(const ITLocation& location);
  // Stores the default city (level 0): Shenzhen, where the service starts.
  void saveDefaultLocation();
  // Rewrites the other six columns of the row of the location's level.
  void updateLocation(const ITLocation& location);
  // All rows, in storage order.
  std::vector<ITLocation> queryLocation();

  // The first row whose level reads as the number n.
  std::optional<ITLocation> getLocationLevel(int n);
  std::optional<ITLocation> getLocationDefault() { return getLocationLevel(0); }
  std::optional<ITLocation> getLocationSelect() { return getLocationLevel(1); }
  std::optional<ITLocation> getLocationSDK() { return getLocationLevel(2); }
  // The picked city, else the located one, else the default one.
  std::optional<ITLocation> getLocationAuto();

 private:
  std::weak_ptr<ITBaseDBManager> dbManager_;
};
