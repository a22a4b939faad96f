#include "DemoPeople.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "DemoRequirements.h"
#include "DemoSocial.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {

// What anyone may read of another person: what the profile page's header and the rows of the lists show of him.
constexpr const char* kPersonPublicMembers[] = {
    "userId",           "userName",        "nickName",        "portrait",     "initial",         "age",
    "permissionType",   "userScore",       "attentionCount",  "fansCount",    "KAACount",        "inviteCount",
    "failsCount",       "leaveEarlyCount", "salonScore",      "salonCount",   "salonFailsCount", "salonLateCount",
    "salonAttendCount", "isRealName",      "isRealEducation", "isRealEstate", "isRealCar",       "isReferrer"};
// The restricted sections of a profile, read only through an open gate: the basic information below the name and age,
// the introduction, the education and the work. The fixed assets are his requirement records of that type.
constexpr const char* kPersonRestrictedMembers[] = {"sex",
                                                    "birthday",
                                                    "nativePlace",
                                                    "occupation",
                                                    "visitingCardId",
                                                    "currentProfession",
                                                    "interestedIndustry",
                                                    "introduce",
                                                    "userEducations",
                                                    "userWordExperiences"};
constexpr std::string_view kFixedAssets = "FIXEDASSETS";
// What even the owner's own view never carries: the server keeps them to check him.
constexpr const char* kNeverShown[] = {"password", "token"};

// Whether the owner applied to (or took a seat at) an invitation or salon the reader published: each application
// names the publisher it was made to, as the publisher's own answer to it is checked.
bool appliedToReader(const WorldStore& world, const std::string& ownerId, const std::string& readerId) {
  return world.any("applications",
                   [&](const Json& a) { return textIs(a, "applicant", ownerId) && textIs(a, "publisher", readerId); });
}

}  // namespace

bool gateOpen(const WorldStore& world, const Json& owner, const std::string& readerId) {
  if (!owner.is_object()) return false;
  const std::string ownerId = owner.value("userId", "");
  if (!readerId.empty() && readerId == ownerId) return true;
  const std::string permission = owner.value("permissionType", "");
  // "all", and any other word, which the page reads as "all".
  if (permission != "apply" && permission != "question" && permission != "conditions") return true;
  const Json saved = world.find("standingRequirements", "userId", ownerId);
  const Json standing = saved.is_object() ? saved.value("list", Json::array()) : Json::array();
  if (readerId.empty()) {
    // Nobody logged in answered no question and asked nothing; he meets only standing requirements that set nothing.
    return permission == "conditions" && meetsRequirements(standing, Json());
  }
  if (permission == "apply") {
    return appliedToReader(world, ownerId, readerId) || lookRequestAccepted(world, readerId, ownerId);
  }
  if (permission == "question") {
    return world.find("permissionAnswers", "pair", ownerId + "/" + readerId).is_object() ||
           appliedToReader(world, ownerId, readerId);
  }
  return meetsRequirements(standing, world.find("users", "userId", readerId)) ||
         appliedToReader(world, ownerId, readerId);
}

namespace {

// The age every page shows is the one the requirements read: his birthday's today, or the age kept for one without
// a birthday.
void withAgeToday(Json& shown, const Json& user) {
  const auto birthday = user.find("birthday");
  if (birthday == user.end() || !birthday->is_string()) return;
  if (const auto age = ageToday(birthday->get<std::string>())) shown["age"] = std::to_string(*age);
}

}  // namespace

Json personFor(const WorldStore& world, const Json& user, const std::string& readerId) {
  if (!user.is_object()) return Json();
  if (!readerId.empty() && user.value("userId", "") == readerId) {
    Json own = user;
    for (const char* key : kNeverShown) own.erase(key);
    withAgeToday(own, user);
    return own;
  }
  Json shown = Json::object();
  for (const char* key : kPersonPublicMembers) {
    if (auto it = user.find(key); it != user.end()) shown[key] = *it;
  }
  withAgeToday(shown, user);
  const bool open = gateOpen(world, user, readerId);
  if (open) {
    for (const char* key : kPersonRestrictedMembers) {
      if (auto it = user.find(key); it != user.end()) shown[key] = *it;
    }
  }
  if (auto it = user.find("userRequirements"); it != user.end() && it->is_array()) {
    Json kept = Json::array();
    for (const auto& r : *it) {
      if (r.is_object() && (open || r.value("requirementType", "") != kFixedAssets)) kept.push_back(r);
    }
    shown["userRequirements"] = std::move(kept);
  }
  return shown;
}

std::string roundedMetres(const std::string& metres) {
  char* end = nullptr;
  const double m = std::strtod(metres.c_str(), &end);
  if (metres.empty() || !end || *end != '\0' || !std::isfinite(m) || m < 0) return "";
  constexpr double kStep = 100, kKilometre = 1000;
  const long long rounded = m < kKilometre ? std::max(1LL, std::llround(m / kStep)) * static_cast<long long>(kStep)
                                           : std::llround(m / kKilometre) * static_cast<long long>(kKilometre);
  return std::to_string(rounded);
}

std::string distanceFor(const WorldStore& world, const Json& user, const std::string& readerId) {
  if (!user.is_object() || readerId.empty()) return "";
  const Json reader = world.find("users", "userId", readerId);
  if (!reader.is_object()) return "";
  return roundedMetres(metresBetween(reader.value("latitude", ""), reader.value("longitude", ""),
                                     user.value("latitude", ""), user.value("longitude", "")));
}

}  // namespace demo
