/*
 * Turns the demo world's records into flat texts, works out what is somebody's secret and who may
 * read it, and scans a route's reply for those secrets. forEachText turns any value into (path,
 * text) pairs, and every other function reads through it. secretsOf collects the world's secrets
 * with their owners, while everyonesValues and openProfiles collect the exceptions. secretsFor
 * uses all three to give one reader's forbidden list, and secretsShown looks for those values in a
 * reply through ReplyText. No state is shared, so openProfiles and everyonesValues must be built
 * before secretsFor takes them.
 */
#include "core/DemoWorldReading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "ApiServer.h"
#include "DemoPeople.h"
#include "DemoServer.h"
#include "WorldStore.h"

namespace demo_routes_test {

namespace {

// What a closed profile keeps from a visitor, where a user record holds it: the introduction, the basic information
// below the name and age, the schools and the work. Sex and the profession lists' words are left out: a word any
// list shows is nobody's secret.
constexpr const char* kRestrictedSections[] = {"introduce",
                                               "nativePlace",
                                               "occupation",
                                               "visitingCardId",
                                               "birthday",
                                               "userEducations[].schoolName",
                                               "userWordExperiences[].companyName",
                                               "userWordExperiences[].occupationName"};

// Declared here and defined near the end because phoneShaped and wireTime call it first.
bool allDigitsText(const std::string& text);

}  // namespace

// Strings come back without their quotes, and other scalars in their JSON form: 42 gives "42" and
// true gives "true".
std::string textOf(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

std::string lower(std::string text) {
  // The cast to unsigned char keeps std::tolower from receiving a negative value for a byte above
  // 127.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Calls `each(path, text)` for every scalar below the value and every member name (its path marked "{name}"), the
// path without list indices ("result.list[].user.mobile"), so that the rows of a list are one place.
void forEachText(const Json& value, const std::string& path, const TextVisitor& each) {
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) {
      const std::string inner = path.empty() ? key : path + "." + key;
      // Member names are visited too, with a "{name}" suffix, so callers can skip them with
      // isName.
      each(inner + "{name}", key);
      forEachText(member, inner, each);
    }
  } else if (value.is_array()) {
    // Every row of an array gets the same path plus "[]", so one path covers a whole list.
    for (const auto& member : value) forEachText(member, path + "[]", each);
  } else if (!value.is_null()) {
    // Nulls yield no text; numbers and booleans pass through textOf.
    each(path, textOf(value));
  }
}
bool isName(const std::string& path) { return path.ends_with("{name}"); }

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
// Eleven digits beginning with '1', as in "13800138003".
bool phoneShaped(const std::string& text) { return text.size() == 11 && text[0] == '1' && allDigitsText(text); }
bool hasDigit(const std::string& text) { return std::any_of(text.begin(), text.end(), isDigit); }
// "2024-05-20 10:00:00": a date, which many records share.
bool wireTime(const std::string& text) {
  // Only the first ten characters are checked: four digits, then dashes at offsets 4 and 7, so
  // "2024-05-20" is enough.
  return text.size() >= 10 && allDigitsText(text.substr(0, 4)) && text[4] == '-' && text[7] == '-';
}
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> chars;
  for (size_t i = 0; i < text.size();) {
    // UTF-8 continuation bytes (10xxxxxx) stay with their lead byte, so a multibyte character is
    // one element.
    size_t j = i + 1;
    while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
    chars.push_back(text.substr(i, j - i));
    i = j;
  }
  return chars;
}
std::vector<std::string> sixDigitRuns(const std::string& text) {
  std::vector<std::string> runs;
  for (size_t i = 0; i < text.size();) {
    size_t j = i;
    while (j < text.size() && isDigit(text[j])) ++j;
    // Only runs of exactly six digits are kept: "a123456b1234567" yields only "123456", because
    // the seven-digit run is skipped whole.
    if (j - i == 6) runs.push_back(text.substr(i, 6));
    // Jumps past a digit run, or one byte forward when there was none, so the loop always moves
    // on.
    i = j == i ? i + 1 : j;
  }
  return runs;
}

// A secret as a failure may print it: its first and last characters at most.
std::string masked(const std::string& value) {
  const std::vector<std::string> chars = characters(value);
  // Eight or more characters keep two at each end, five to seven keep one, and shorter values are
  // fully starred. For example, "13800138003" becomes "13*******03".
  const size_t n = chars.size(), kept = n >= 8 ? 2 : n >= 5 ? 1 : 0;
  std::string out;
  for (size_t i = 0; i < n; ++i) out += i < kept || i >= n - kept ? chars[i] : "*";
  return out;
}

// How a secret is looked for in a text. Short values only as a whole value, since they turn up by chance inside
// unrelated text; numbers only where no digit goes on either side ("4711" is not in "247110").
Match matchFor(const std::string& value) {
  // Values made only of digits and dots: "4711" matches as a Number and "12" only Whole. "-1"
  // falls through because of its '-'.
  if (value.find_first_not_of("0123456789.") == std::string::npos) {
    return value.size() >= 4 ? Match::Number : Match::Whole;
  }
  // Counts characters, not bytes, so four multibyte characters still match as Text.
  return characters(value).size() >= 4 ? Match::Text : Match::Whole;
}
namespace {
bool allDigitsText(const std::string& text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }
}  // namespace

bool idLike(const std::string& key) {
  // A name ending in "Id" or "Ids", or exactly one of kIdKeys' names ("id", "beInvitedUser").
  return key.ends_with("Id") || key.ends_with("Ids") ||
         std::any_of(std::begin(kIdKeys), std::end(kIdKeys), [&](const auto& idKey) { return key == idKey.first; });
}

std::map<std::string, std::set<std::string>> openProfiles(const demo::WorldStore& store,
                                                          const std::vector<Reader>& readers,
                                                          const WorldReading& world) {
  std::map<std::string, std::set<std::string>> open;
  for (const Reader& reader : readers) {
    // The reader with nobody logged in is skipped here; his set is built after the loop.
    if (reader.userId.empty()) continue;
    for (const Json& user : world.records("users")) {
      const std::string userId = user.value("userId", "");
      // Each profile's gate is asked on the reader's behalf; a reader's own profile is never
      // entered.
      if (userId != reader.userId && demo::gateOpen(store, user, reader.userId)) open[reader.userId].insert(userId);
    }
  }
  for (const auto& entry : world.users()) {
    const std::string& userId = entry.first;
    // A user is open to the reader with nobody logged in only when every logged-in reader, apart
    // from that user himself, sees him. With no logged-in readers this holds for every user.
    // operator[] leaves empty sets for readers who see nobody.
    const bool everyone = std::all_of(readers.begin(), readers.end(), [&](const Reader& r) {
      return r.userId.empty() || r.userId == userId || open[r.userId].count(userId);
    });
    if (everyone) open[""].insert(userId);
  }
  return open;
}

std::vector<Secret> secretsOf(const WorldReading& world) {
  std::map<std::string, Secret> byValue;
  auto add = [&](const std::string& kind, const std::string& where, const std::string& owner,
                 const std::string& value) {
    // Empty values are never secrets.
    if (value.empty()) return;
    // The first add of a value fixes its kind, place and name; a later add of the same value only
    // adds its owner.
    auto [it, added] = byValue.emplace(value, Secret{kind, where, {}, world.nameOf(owner), value, matchFor(value)});
    if (!owner.empty()) it->second.owners.insert(owner);
  };
  for (const Json& user : world.records("users")) {
    const std::string id = user.value("userId", "");
    forEachText(user, "", [&](const std::string& path, const std::string& text) {
      if (path == "password") add("password", path, id, text);
      if (path == "token") add("login token", path, id, text);
      // Kept as "type:key", whose parts an outside account's login repeats in another's: looked for whole.
      if (path == "thirdPartyKey") {
        add("outside-account login key", path, id, text);
        // The match is overridden after the insert; at() finds the entry because a non-empty value
        // was just added.
        if (!text.empty()) byValue.at(text).match = Match::Whole;
      }
      // A position too short to tell from chance ("-1", "0") fixes nobody.
      if ((path == "latitude" || path == "longitude") && matchFor(text) != Match::Whole)
        add("position", path, id, text);
    });
  }
  // A number is the secret of all whose records hold it (his own, and those he referred), and his by name.
  for (const Json& user : world.records("users")) {
    forEachText(user, "", [&](const std::string& path, const std::string& text) {
      // A phone-shaped value already recorded (a password, say) keeps its first kind. Otherwise
      // the number is owned by every user whose record holds it.
      if (isName(path) || !phoneShaped(text) || byValue.count(text)) return;
      byValue.emplace(text, Secret{"mobile number", "", world.holdersOf(text), world.nameOf(world.mainHolderOf(text)),
                                   text, matchFor(text)});
    });
  }
  for (const char* kind : {"certifications", "bankCards"}) {
    for (const Json& record : world.records(kind)) {
      const std::string owner = world.ownerOf(record);
      forEachText(record, "", [&](const std::string& path, const std::string& text) {
        // A certificate or card text counts only with a digit, at least six bytes, and not a date.
        if (isName(path) || !hasDigit(text) || text.size() < 6 || wireTime(text)) return;
        // User ids and phone numbers are left to the other loops.
        if (world.isUser(text) || phoneShaped(text)) return;
        add(kind == std::string("bankCards") ? "bank card" : "certificate", path, owner, text);
      });
    }
  }
  for (const Json& invite : world.records("invites")) {
    if (invite.is_object() && invite.contains("invitePassword")) {
      // Four digits, which turn up by chance inside a random name or token ("9f4711e0"): looked for as a word.
      const std::string password = textOf(invite["invitePassword"]);
      // The salon's id stands as the place and the invitation's userId as the owner.
      add("salon password", textOf(invite["id"]), invite.value("userId", ""), password);
      if (!password.empty()) byValue.at(password).match = Match::Word;
    }
  }
  std::vector<Secret> secrets;
  // Comes out sorted by value, because byValue is a map.
  for (auto& [value, secret] : byValue) secrets.push_back(secret);
  return secrets;
}

std::set<std::string> everyonesValues(const WorldReading& world) {
  std::set<std::string> everyones;
  for (const auto& [kind, list] : world.all().items()) {
    for (const Json& record : world.records(kind)) {
      // Records that name any user are skipped, so only ownerless records (a merchant's, say) give
      // public values.
      if (!world.namedIn(record).empty()) continue;
      forEachText(record, "", [&](const std::string& path, const std::string& text) {
        if (!isName(path)) everyones.insert(text);
      });
    }
  }
  return everyones;
}

std::vector<Secret> codesSent(demo::DemoServer& server, const std::set<std::string>& numbers) {
  std::set<std::string> codes;
  for (const std::string& number : numbers) {
    for (const std::string& text : server.sms().sentTo(number)) {
      // Every six-digit run in every message sent to the number is treated as a code.
      for (const std::string& code : sixDigitRuns(text)) codes.insert(code);
    }
  }
  for (const Json& sent : server.world().records("smsCodes")) {
    if (sent.is_object() && sent.contains("code")) codes.insert(textOf(sent["code"]));
  }
  std::vector<Secret> secrets;
  // No owners, so in secretsFor nobody is exempt, not even the one who asked for the code.
  for (const std::string& code : codes) secrets.push_back({"SMS code", "", {}, "", code, Match::Word});
  return secrets;
}

std::set<std::string> numbersKnown(const WorldReading& world) {
  std::set<std::string> numbers;
  auto collect = [&](const std::string& path, const std::string& text) {
    if (!isName(path) && phoneShaped(text)) numbers.insert(text);
  };
  forEachText(world.all(), "", collect);
  for (const auto& [name, row] : routeTable()) {
    // Parsing without exceptions: a sample that is not JSON is discarded and skipped.
    const Json sample = Json::parse(row.sample, nullptr, false);
    if (!sample.is_discarded()) forEachText(sample, "", collect);
  }
  return numbers;
}

std::vector<Secret> secretsFor(const Reader& reader, const WorldReading& world, const std::vector<Secret>& all,
                               const std::map<std::string, std::set<std::string>>& open,
                               const std::set<std::string>& everyones) {
  const auto openIt = open.find(reader.userId);
  const std::set<std::string> none;
  // A reader with no entry in `open` sees no closed section.
  const std::set<std::string>& openToHim = openIt == open.end() ? none : openIt->second;
  std::set<std::string> own, openTexts;
  auto restricted = [&](const Json& user, const TextVisitor& each) {
    forEachText(user, "", [&](const std::string& path, const std::string& text) {
      for (const char* section : kRestrictedSections) {
        if (path == section && !text.empty()) each(path, text);
      }
    });
  };
  // A picture its owner made his portrait or put in his album he showed himself, whichever closed record also names
  // it.
  std::multimap<std::string, std::string> shownPictures;
  for (const Json& user : world.records("users")) {
    const std::string id = user.value("userId", "");
    const std::string portrait = user.value("portrait", "");
    if (!portrait.empty()) shownPictures.emplace(id, portrait);
    if (!reader.userId.empty() && id == reader.userId) {
      // Every text of his own record, member names included, goes into `own`, so a value he holds
      // himself is never hidden from him.
      forEachText(user, "", [&](const std::string&, const std::string& text) { own.insert(text); });
    }
    if (openToHim.count(id)) {
      restricted(user, [&](const std::string&, const std::string& text) { openTexts.insert(text); });
    }
  }
  for (const Json& photo : world.records("userPhotos")) {
    const std::string image = photo.value("image", "");
    if (!image.empty()) shownPictures.emplace(photo.value("userId", ""), image);
  }
  // A secret counts as shown when any owner's portrait or album picture name contains it as a
  // substring.
  auto published = [&](const Secret& s) {
    return std::any_of(s.owners.begin(), s.owners.end(), [&](const std::string& owner) {
      const auto [from, to] = shownPictures.equal_range(owner);
      return std::any_of(from, to, [&](const auto& shown) { return shown.second.find(s.value) != std::string::npos; });
    });
  };
  std::vector<Secret> secrets;
  auto keep = [&](const Secret& s) {
    // Kept unless the reader owns it, holds the same value, finds it in an ownerless record, or
    // its owner showed it in a picture.
    if (!s.owners.count(reader.userId) && !own.count(s.value) && !everyones.count(s.value) && !published(s)) {
      secrets.push_back(s);
    }
  };
  for (const Secret& s : all) keep(s);
  for (const Json& user : world.records("users")) {
    const std::string owner = user.value("userId", "");
    // Closed sections are added only for other users whose profiles stay closed to him.
    if (owner == reader.userId || openToHim.count(owner)) continue;
    restricted(user, [&](const std::string& path, const std::string& text) {
      if (!openTexts.count(text)) {
        keep({"closed profile section", path, {owner}, world.nameOf(owner), text, matchFor(text)});
      }
    });
  }
  return secrets;
}

std::vector<SecretShown> secretsShown(const RouteReply& reply, const std::set<std::string>& sent,
                                      const std::vector<const std::vector<Secret>*>& lists,
                                      const std::set<std::string>& publicTexts) {
  std::vector<SecretShown> shown;
  const ReplyText text(reply);
  for (const std::vector<Secret>* secrets : lists) {
    for (const Secret& s : *secrets) {
      // A value the call itself sent is no leak to its caller.
      if (sent.count(s.value)) continue;
      for (const std::string& path : text.pathsShowing(s.value, s.match, publicTexts)) {
        // Each path that shows the secret is reported with a masked text such as "mobile number of
        // <name> [13*******03]".
        shown.push_back({path,
                         s.kind + (s.where.empty() ? "" : " (" + s.where + ")") +
                             (s.whose.empty() ? "" : " of " + s.whose) + " [" + masked(s.value) + "]",
                         s.kind});
      }
    }
  }
  return shown;
}

std::set<std::string> textsOf(const Json& params) {
  std::set<std::string> texts;
  // forEachText also yields member names, so the set holds the parameter names as well as their
  // values.
  forEachText(params, "", [&](const std::string&, const std::string& text) { texts.insert(text); });
  return texts;
}

}  // namespace demo_routes_test
