#include "DemoRequirements.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "DemoPart.h"

namespace demo {

namespace {

using Json = nlohmann::json;

struct Option {
  const char* id;
  const char* name;
  const char* type;
};
constexpr Option kOptions[] = {{"f076f3d1-bdda-4a2f-ab34-9256d6a7804b", "男", "SEX"},
                               {"b86454f4-c186-42c8-8ea8-d82b26127cc7", "女", "SEX"},
                               {"b3eecfa3-4b5a-46c1-9b7a-0f50cd542426", "18岁以下", "AGE"},
                               {"1ef62c07-037b-45ef-9d37-59526458c41b", "18～25岁", "AGE"},
                               {"fede112e-9598-425e-8545-c2f7871a0a4e", "26～40岁", "AGE"},
                               {"36590ea1-f872-4e4d-a26c-b10b5c82fb0a", "41～60岁", "AGE"},
                               {"1d50b7f3-e8d7-4179-9b78-a2738e1b88dd", "60岁以上", "AGE"},
                               {"2a62d11d-0b17-49a4-8d2b-c3fdec4b275b", "初高中", "EDUCATION"},
                               {"b5aab2ae-1b46-4689-9b23-d81cb20e5ae3", "大专", "EDUCATION"},
                               {"b53590c2-ab06-4d49-bade-5689f55f27ff", "本科", "EDUCATION"},
                               {"0ebe3885-d40d-46e4-8c56-2715f2ead801", "硕士", "EDUCATION"},
                               {"b6fd831c-8c0b-4a11-8201-e899b8160cf9", "博士", "EDUCATION"},
                               {"178f3c85-abde-4a8d-a90d-57a21e43c88a", "有车", "FIXEDASSETS"},
                               {"76d65178-739e-420b-8486-d9cf2cd0119e", "有房", "FIXEDASSETS"}};

constexpr const char* kRequirementGroups[] = {"SEX", "AGE", "EDUCATION", "FIXEDASSETS"};

// The age option a whole age falls in.
const char* ageOption(int age) {
  if (age < 18) return "18岁以下";
  if (age <= 25) return "18～25岁";
  if (age <= 40) return "26～40岁";
  if (age <= 60) return "41～60岁";
  return "60岁以上";
}

// The education options from the lowest degree up, each with the grades of the education page that it is: a degree
// meets an option of its own rank or below. The page's "其他" is none of them.
struct Degree {
  const char* option;
  const char* grade;
};
constexpr Degree kDegrees[] = {
    {"初高中", "高中"}, {"大专", "大专"}, {"本科", "本科"}, {"硕士", "硕士"}, {"博士", "博士"}};

// The rank of an education option or grade (1 the lowest); 0 for any other name.
int degreeRank(const std::string& name) {
  for (size_t i = 0; i < std::size(kDegrees); ++i) {
    if (name == kDegrees[i].option || name == kDegrees[i].grade) return static_cast<int>(i) + 1;
  }
  return 0;
}

// The option names of one group that the user's own records give him; for education, every option his highest
// degree meets.
std::vector<std::string> heldOptions(const Json& user, const std::string& group) {
  std::vector<std::string> held;
  if (group == "SEX") {
    const std::string sex = user.value("sex", "");
    if (sex == "MALE") held.emplace_back("男");
    if (sex == "FEMALE") held.emplace_back("女");
  } else if (group == "AGE") {
    if (const auto age = ageToday(user.value("birthday", ""))) held.emplace_back(ageOption(*age));
  }
  int degree = 0;
  if (group == "EDUCATION" && user.contains("userEducations") && user["userEducations"].is_array()) {
    for (const auto& e : user["userEducations"]) {
      if (e.is_object()) degree = std::max(degree, degreeRank(e.value("grade", "")));
    }
  }
  if ((group == "EDUCATION" || group == "FIXEDASSETS") && user.contains("userRequirements") &&
      user["userRequirements"].is_array()) {
    for (const auto& r : user["userRequirements"]) {
      if (!r.is_object() || r.value("requirementType", "") != group) continue;
      if (group == "EDUCATION") {
        degree = std::max(degree, degreeRank(r.value("requirementName", "")));
      } else {
        held.push_back(r.value("requirementName", ""));
      }
    }
  }
  for (int rank = 1; rank <= degree; ++rank) held.emplace_back(kDegrees[rank - 1].option);
  return held;
}

// The day of a wire date or time ("yyyy-MM-dd..."): year, month and day; nothing for any other text.
std::optional<std::tuple<int, int, int>> dayOf(const std::string& text) {
  if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const size_t from[3] = {0, 5, 8}, length[3] = {4, 2, 2};
  for (int i = 0; i < 3; ++i) {
    for (size_t k = from[i]; k < from[i] + length[i]; ++k) {
      if (text[k] < '0' || text[k] > '9') return std::nullopt;
      parts[i] = parts[i] * 10 + (text[k] - '0');
    }
  }
  if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return std::nullopt;
  return std::tuple{parts[0], parts[1], parts[2]};
}

}  // namespace

std::optional<int> ageOn(const std::string& birthday, const std::string& day) {
  const auto born = dayOf(birthday), on = dayOf(day);
  if (!born || !on || *on < *born) return std::nullopt;
  const auto [bornYear, bornMonth, bornDay] = *born;
  const auto [year, month, dayOfMonth] = *on;
  // Before the birthday's month and day in the year asked, the last year is not full yet; 29 February comes after 28
  // February in any year, so one born on it is a year older on 1 March of a common year.
  const bool beforeBirthday = std::tuple{month, dayOfMonth} < std::tuple{bornMonth, bornDay};
  return year - bornYear - (beforeBirthday ? 1 : 0);
}

std::optional<int> ageToday(const std::string& birthday) { return ageOn(birthday, now()); }

bool meetsRequirements(const Json& requirements, const Json& user) {
  if (!requirements.is_array()) return true;
  for (const char* group : kRequirementGroups) {
    bool sets = false, met = false;
    const std::vector<std::string> held = user.is_object() ? heldOptions(user, group) : std::vector<std::string>{};
    for (const auto& r : requirements) {
      if (!r.is_object() || r.value("requirementType", "") != group) continue;
      sets = true;
      // Matched by the option's name: the names are the options' own, whichever ids a record was seeded with.
      met = met || std::find(held.begin(), held.end(), r.value("requirementName", "")) != held.end();
    }
    if (sets && !met) return false;
  }
  return true;
}

bool meetsInvitationRequirements(const Json& invite, const Json& user) {
  return meetsRequirements(invite.is_object() ? invite.value("requirements", Json()) : Json(), user);
}

Json requirementsOfDemand(const std::string& demand) {
  Json list = Json::array();
  for (const auto& id : split(demand, ';')) {
    for (const Option& option : kOptions) {
      if (id == option.id) {
        list.push_back({{"id", "r-" + id.substr(0, 8)},
                        {"requirementId", option.id},
                        {"requirementName", option.name},
                        {"requirementType", option.type}});
      }
    }
  }
  return list;
}

namespace {

class Requirements : public DemoPart {
 public:
  using DemoPart::DemoPart;

  void addRoutes(ApiServer& api) override {
    route(api, "requirementService", "getVarudaZequirement", &Requirements::get, actsAs("userId"));
    route(api, "requirementService", "saveVarudaZequirement", &Requirements::save, actsAs("userId"));
  }

 private:
  ApiReply get(const Json& p) {
    const std::string userId = text(p, "userId");
    if (!world_.find("users", "userId", userId).is_object()) return refuse("PARAM_ERROR", "参数错误");
    Json saved = world_.find("standingRequirements", "userId", userId);
    return ApiReply::success({{"list", saved.is_object() ? saved["list"] : Json::array()}});
  }
  ApiReply save(const Json& p) {
    const std::string userId = text(p, "userId");
    if (!world_.find("users", "userId", userId).is_object()) return refuse("PARAM_ERROR", "参数错误");
    world_.put("standingRequirements", "userId",
               {{"userId", userId}, {"list", requirementsOfDemand(text(p, "demand"))}});
    return ok("保存成功");
  }
};

}  // namespace

void addRequirementHandlers(ApiServer& api, WorldStore& world) { addPart<Requirements>(api, world); }

}  // namespace demo
