#pragma once
// Reads the bundled, read-only city database "china_citys_name.db" (tables T_city and tb_region) into ITCity
// records. The database is opened on first use and its handle kept for the rest of the run; main thread only.
// Every query is a fixed statement: typed or geocoded text is bound as a value, never placed in the SQL.

#include <string>
#include <vector>

#include "store/ITCity.h"

class ITSelectCityDBManager {
 public:
  // Every city for the picker, without the pseudo rows ("市辖区", "县" and the directly administered county
  // groups), ordered by initial, then name.
  static std::vector<ITCity> citys();
  // One city per initial, in initial order; only their nameSort is meant to be read.
  static std::vector<ITCity> cityGroup();
  // The cities whose name contains the text (the home page's match of a geocoded city). Nothing for empty text.
  static std::vector<ITCity> singleCityWithCityName(const std::string& cityName);
  // The cities whose name or initial contains the text (the picker's search). Nothing for empty text.
  static std::vector<ITCity> singleCityWithKeyword(const std::string& keyword);
  // The code, as decimal text, of the first city whose name contains the name; "" for an empty name or no match.
  static std::string qureyCodeWithCityName(const std::string& cityName);
  // Every row of tb_region, in table order, with its level.
  static std::vector<ITCity> getRegionl();
};
