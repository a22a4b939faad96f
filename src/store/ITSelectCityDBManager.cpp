/*
 * Queries the bundled city database through one read-only handle held in the application's
 * single<CityDatabase> slot. Every public query goes through exeuteQuery, which prepares fixed
 * SQL, binds the LIKE patterns as values and maps each row. T_city rows are mapped with
 * cityFromRow and tb_region rows with regionFromRow. A database that failed to open, an invalid
 * statement or a failed bind gives an empty vector; a step error gives the rows read until then.
 */
#include "store/ITSelectCityDBManager.h"

#include <memory>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Log.h"
#include "store/sqlite/Database.h"

namespace {

// The bundled database's handle, opened once per run and kept.
struct CityDatabase {
  store::Database db;
};

store::Database* cityDatabase() {
  auto& app = plat::Application::current();
  auto holder = app.single<CityDatabase>([&app] {
    auto made = std::make_shared<CityDatabase>();
    auto path = app.bundle().pathForResource("china_citys_name", "db");
    // A failed open is only logged, and the holder is still returned, so later calls get a null
    // database rather than a new attempt.
    if (!path || !made->db.open(*path, store::OpenMode::ReadOnly)) IT_LOG("error when open db china_citys_name.db");
    return made;
  });
  return holder->db.isOpen() ? &holder->db : nullptr;
}

// The text as a LIKE pattern matching any name that contains it, its own % and _ taken literally.
std::string containsPattern(const std::string& text) {
  std::string pattern = "%";
  for (char c : text) {
    // "5%_" becomes "%5\%\_%". The backslash matches the escape '\\' clause of each LIKE
    // statement, so typed wildcards match literally.
    if (c == '\\' || c == '%' || c == '_') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

ITCity cityFromRow(const store::Statement& row) {
  ITCity city;
  city.rowid = row.integer("rowid");
  city.cityName = row.text("CityName");
  city.nameSort = row.text("NameSort");
  city.code = row.integer("code");
  city.parentCode = row.integer("Parent_Code");
  return city;
}

ITCity regionFromRow(const store::Statement& row) {
  ITCity city;
  city.cityName = row.text("name");
  city.code = row.integer("code");
  city.parentCode = row.integer("parent_code");
  city.level = row.integer("level");
  city.nameSort = row.text("initial");
  return city;
}

// Runs a fixed statement with its values and maps every row; a statement that fails yields what it read so far.
template <class... Args>
std::vector<ITCity> exeuteQuery(std::string_view sql, ITCity (*map)(const store::Statement&), const Args&... values) {
  std::vector<ITCity> cities;
  store::Database* db = cityDatabase();
  if (!db) return cities;
  store::Statement statement = db->prepare(sql);
  if (!statement.isValid()) return cities;
  if constexpr (sizeof...(values) > 0) {
    if (!statement.bindAll(values...)) return cities;
  }
  while (statement.step() == store::Step::Row) cities.push_back(map(statement));
  return cities;
}

}  // namespace

std::vector<ITCity> ITSelectCityDBManager::citys() {
  return exeuteQuery(
      "select rowid,* from T_city  where cityName not in ('市辖区','县','省直辖县级行政区划')  order by "
      "namesort,cityname;",
      cityFromRow);
}

std::vector<ITCity> ITSelectCityDBManager::cityGroup() {
  return exeuteQuery("select rowid,* from T_city  group by namesort;", cityFromRow);
}

std::vector<ITCity> ITSelectCityDBManager::singleCityWithCityName(const std::string& cityName) {
  if (cityName.empty()) return {};
  return exeuteQuery("select rowid,* from T_city where cityName like ? escape '\\'", cityFromRow,
                     containsPattern(cityName));
}

std::vector<ITCity> ITSelectCityDBManager::singleCityWithKeyword(const std::string& keyword) {
  if (keyword.empty()) return {};
  std::string pattern = containsPattern(keyword);
  // The same pattern fills both placeholders, one for the name and one for the initial.
  return exeuteQuery("select rowid,* from T_city where cityName like ? escape '\\' or NameSort like ? escape '\\'",
                     cityFromRow, pattern, pattern);
}

std::string ITSelectCityDBManager::qureyCodeWithCityName(const std::string& cityName) {
  if (cityName.empty()) return "";
  auto cities =
      exeuteQuery("select code from T_city where cityName like ? escape '\\'", cityFromRow, containsPattern(cityName));
  // Takes the first match in storage order, since the statement has no ORDER BY; code 7 gives "7".
  return cities.empty() ? "" : std::to_string(cities.front().code);
}

std::vector<ITCity> ITSelectCityDBManager::getRegionl() {
  return exeuteQuery("select * from tb_region", regionFromRow);
}
