#include "DemoPeople.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string_view>

#include "DemoRequirements.h"
#include "DemoRules.h"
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
// The requirement records that tell a restricted section leave with it, through an open gate only: his sex (the basic
// information), his education and his fixed assets.
constexpr std::string_view kRestrictedRequirementTypes[] = {"SEX", "EDUCATION", "FIXEDASSETS"};
// What a row reads of a person beyond the public members, when his view carries it.
constexpr const char* kRowViewMembers[] = {"sex", "userRequirements"};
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

// Every view carries each of the counts, "0" for one he has none of, as a newcomer's profile reads.
void withEveryCount(Json& shown) {
  for (const char* key : kActivityCounts) {
    if (const auto it = shown.find(key);
        it == shown.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      shown[key] = "0";
    }
  }
}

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
    withEveryCount(own);
    return own;
  }
  Json shown = Json::object();
  for (const char* key : kPersonPublicMembers) {
    if (auto it = user.find(key); it != user.end()) shown[key] = *it;
  }
  withAgeToday(shown, user);
  withEveryCount(shown);
  const bool open = gateOpen(world, user, readerId) || !rules::on(rules::Rule::ClosedSections);
  if (open) {
    for (const char* key : kPersonRestrictedMembers) {
      if (auto it = user.find(key); it != user.end()) shown[key] = *it;
    }
  }
  if (auto it = user.find("userRequirements"); it != user.end() && it->is_array()) {
    Json kept = Json::array();
    for (const auto& r : *it) {
      if (!r.is_object()) continue;
      const std::string type = r.value("requirementType", "");
      const bool tells = std::ranges::find(kRestrictedRequirementTypes, type) != std::end(kRestrictedRequirementTypes);
      if (open || !tells) kept.push_back(r);
    }
    shown["userRequirements"] = std::move(kept);
  }
  return shown;
}

Json rowOf(const Json& view) {
  if (!view.is_object()) return Json();
  Json row = Json::object();
  auto keep = [&](const char* key) {
    if (auto it = view.find(key); it != view.end()) row[key] = *it;
  };
  for (const char* key : kPersonPublicMembers) keep(key);
  for (const char* key : kRowViewMembers) keep(key);
  return row;
}

Json personRowFor(const WorldStore& world, const Json& user, const std::string& readerId) {
  return rowOf(personFor(world, user, readerId));
}

void addToCount(WorldStore& world, const std::string& userId, const char* count) {
  Json user = world.find("users", "userId", userId);
  if (!user.is_object()) return;
  const long long counted = std::max(0, leadingWholeNumber(text(user, count)));
  user[count] = std::to_string(counted + 1);
  world.put("users", "userId", user);
}

bool viewMatches(const Json& view, const std::string& keyword, std::initializer_list<const char*> members) {
  if (!view.is_object()) return false;
  if (keyword.empty()) return true;
  return std::ranges::any_of(members, [&](const char* key) {
    const auto it = view.find(key);
    return it != view.end() && it->is_string() && contains(it->get_ref<const std::string&>(), keyword);
  });
}

bool isWholeNumberOf(const Json& user, const std::string& keyword) {
  if (!user.is_object() || keyword.empty()) return false;
  const auto it = user.find("cellphone");
  return it != user.end() && it->is_string() && it->get_ref<const std::string&>() == keyword;
}

bool personFound(const Json& user, const Json& view, const std::string& keyword,
                 std::initializer_list<const char*> members) {
  return viewMatches(view, keyword, members) || (view.is_object() && isWholeNumberOf(user, keyword));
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

namespace {

// The grid's squares per degree: a hundredth of a degree is some 1.1 km of latitude, and of longitude at most.
constexpr double kGridSquaresPerDegree = 100;

// The centre of the grid square that holds the coordinate, within its limit (90 for a latitude, 180 for a
// longitude); nothing for anything else.
std::optional<double> squareCentre(const std::string& text, double limit) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || !end || *end != '\0' || !std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
  // A coordinate written on a grid line ("22.54") belongs to the square it opens, whatever its binary neighbour; the
  // last line (90, 180) to the square below it.
  constexpr double kWriting = 1e-7;
  const double last = limit * kGridSquaresPerDegree - 1;
  const double square = std::min(std::floor(value * kGridSquaresPerDegree + kWriting), last);
  return (square + 0.5) / kGridSquaresPerDegree;
}

std::string wireDegrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace

std::optional<GridPosition> gridCentre(const std::string& latitude, const std::string& longitude) {
  constexpr double kLatitudeLimit = 90, kLongitudeLimit = 180;
  const auto lat = squareCentre(latitude, kLatitudeLimit), lon = squareCentre(longitude, kLongitudeLimit);
  if (!lat || !lon) return std::nullopt;
  return GridPosition{wireDegrees(*lat), wireDegrees(*lon)};
}

std::string distanceFor(const WorldStore& world, const Json& user, const std::string& readerId) {
  if (!user.is_object() || readerId.empty()) return "";
  const Json reader = world.find("users", "userId", readerId);
  if (!reader.is_object()) return "";
  const auto from = gridCentre(reader.value("latitude", ""), reader.value("longitude", ""));
  const auto to = gridCentre(user.value("latitude", ""), user.value("longitude", ""));
  if (!from || !to) return "";
  return roundedMetres(metresBetween(from->latitude, from->longitude, to->latitude, to->longitude));
}

}  // namespace demo
