#include "DemoRequirements.h"

#include <algorithm>
#include <string>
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

// The option names of one group that the user's own records give him.
std::vector<std::string> heldOptions(const Json& user, const std::string& group) {
  std::vector<std::string> held;
  if (group == "SEX") {
    const std::string sex = user.value("sex", "");
    if (sex == "MALE") held.emplace_back("男");
    if (sex == "FEMALE") held.emplace_back("女");
  } else if (group == "AGE") {
    const int age = number(user, "age", -1);
    if (age >= 0) held.emplace_back(ageOption(age));
  }
  if (group == "EDUCATION" && user.contains("userEducations") && user["userEducations"].is_array()) {
    for (const auto& e : user["userEducations"]) {
      if (e.is_object()) held.push_back(e.value("grade", ""));
    }
  }
  if ((group == "EDUCATION" || group == "FIXEDASSETS") && user.contains("userRequirements") &&
      user["userRequirements"].is_array()) {
    for (const auto& r : user["userRequirements"]) {
      if (r.is_object() && r.value("requirementType", "") == group) held.push_back(r.value("requirementName", ""));
    }
  }
  return held;
}

}  // namespace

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
