#include "DemoSchema.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "DemoRequirements.h"
#include "DemoRules.h"
#include "DemoWire.h"
#include "WorldStore.h"

namespace demo {

using Json = nlohmann::json;

namespace {
// Every name of this file lives here, apart from the other files of the folder that are compiled with it.
namespace record_schema {

// Whether a record of a kind has the member equal to the text: how references are looked up, in the world as it
// stands (a write) or in one snapshot of it (the whole world's check).
using Exists = std::function<bool(const std::string& kind, const std::string& key, const std::string& value)>;
// One way a record lies outside its schema: the line ("kind/id: member: why") and what the page's user reads of it.
struct Fault {
  std::string line;
  std::string words;
};
using Faults = std::vector<Fault>;

struct Kind;

// What one member may hold.
enum class Form {
  Text,    // a text of at most `most` UTF-16 units, as the text fields count
  Digits,  // decimal digits only, at most `most` (exactly `most` when `exact`); "" when it may be empty
  Whole,   // the plain decimal text of a whole number from `least` to `most` ("7", never "007"), or one of `words`
  Count,   // a JSON whole number from `least` to `most`
  Time,    // a wire time, "yyyy-MM-dd HH:mm:ss", in the years the service runs (kFirstYear to kLastYear)
  Born,    // a birthday as a wire time: from kFirstBirthYear to today
  Day,     // a wire date, "yyyy-MM-dd"
  Yuan,    // money as the wire writes yuan: a text with at most two decimals, or a number of whole fen, in range (fen)
  Fen,     // money kept in whole fen: a JSON whole number, in range
  Word,    // one of `words`
  Ref,     // the id of a record of `refKind` (its member `refKey`)
  Flag,    // a truth value
  List,    // a list of at most `most` entries, each of `entry`
  Object,  // one object of `entry`
  Ids,     // at most `most` ids joined by ";", each a text of at most 64 units
};

// What a write changes is held to the server's clock as the pickers are to the phone's: a meeting's time from the
// current minute on (the publish page's own check; its wheel starts half an hour ahead, and the user may take a while
// to send). The world's check cannot hold it (a meeting's time passes), only the write can. A birthday needs no such
// rule: the one of a living person (kFirstBirthYear to today) stays one as time passes.
// An invitation's own time and the time an application proposes for it are each a rule of its own.
enum class Fresh { None, Meeting, Proposal };

struct Member {
  std::string name;
  Form form = Form::Text;
  long long least = 0, most = 0;
  std::vector<std::string> words{};
  std::string refKind{}, refKey{};
  std::shared_ptr<const Kind> entry{};
  bool required = false;
  bool mayBeEmpty = true;
  bool exact = false;
  Fresh fresh = Fresh::None;
  // What the page's user reads when the value is refused (what is allowed), and when it is missing or empty.
  std::string allowed{}, wanted{};

  Member need() const {
    Member m = *this;
    m.required = true;
    m.mayBeEmpty = false;
    return m;
  }
  Member filled() const {
    Member m = *this;
    m.mayBeEmpty = false;
    return m;
  }
  Member says(std::string allowedWords, std::string emptyWords = "") const {
    Member m = *this;
    m.allowed = std::move(allowedWords);
    m.wanted = emptyWords.empty() ? m.allowed : std::move(emptyWords);
    return m;
  }
  Member held(Fresh rule) const {
    Member m = *this;
    m.fresh = rule;
    return m;
  }
};

// A rule across the members of one record, or between it and the world: adds its faults.
using Rule = std::function<void(const Json& record, const Exists& exists, Faults& faults)>;

struct Kind {
  std::string key{};  // the member that names a record; always present and a non-empty text
  std::vector<Member> members{};
  std::vector<Rule> rules{};
  // The member naming the record's owner, how many records of the kind one owner may keep (0: no bound), and what
  // the owner reads when he would keep one more.
  std::string owner{};
  long long mostPerOwner = 0;
  std::string tooMany{};
};

// --- Members ---

Member text(const char* name, long long most) { return {.name = name, .form = Form::Text, .most = most}; }
Member id(const char* name) { return text(name, 64).filled(); }
Member digits(const char* name, long long most) { return {.name = name, .form = Form::Digits, .most = most}; }
Member whole(const char* name, long long least, long long most, std::vector<std::string> also = {}) {
  return {.name = name, .form = Form::Whole, .least = least, .most = most, .words = std::move(also)};
}
Member count(const char* name, long long least, long long most) {
  return {.name = name, .form = Form::Count, .least = least, .most = most};
}
Member time(const char* name) { return {.name = name, .form = Form::Time}; }
Member day(const char* name) { return {.name = name, .form = Form::Day}; }
Member yuan(const char* name, Fen least, Fen most) {
  return {.name = name, .form = Form::Yuan, .least = least, .most = most};
}
Member fen(const char* name, Fen least, Fen most) {
  return {.name = name, .form = Form::Fen, .least = least, .most = most};
}
Member word(const char* name, std::vector<std::string> words) {
  return {.name = name, .form = Form::Word, .words = std::move(words)};
}
Member ref(const char* name, const char* kind, const char* key) {
  return {.name = name, .form = Form::Ref, .refKind = kind, .refKey = key};
}
Member flag(const char* name) { return {.name = name, .form = Form::Flag}; }
Member list(const char* name, std::shared_ptr<const Kind> entry, long long most) {
  return {.name = name, .form = Form::List, .most = most, .entry = std::move(entry)};
}
Member object(const char* name, std::shared_ptr<const Kind> entry) {
  return {.name = name, .form = Form::Object, .entry = std::move(entry)};
}
Member ids(const char* name, long long most) { return {.name = name, .form = Form::Ids, .most = most}; }
Member born(const char* name) { return {.name = name, .form = Form::Born}; }
// A code of exactly `length` digits, or "" (none).
Member code(const char* name, long long length) {
  Member m = digits(name, length);
  m.exact = true;
  return m;
}

std::shared_ptr<const Kind> entryOf(std::vector<Member> members, std::vector<Rule> rules = {}) {
  return std::make_shared<const Kind>(Kind{.key = "", .members = std::move(members), .rules = std::move(rules)});
}

// --- Reading values ---

size_t utf16Units(const std::string& text) {
  size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;  // a code point starts here
    if (c >= 0xF0) ++units;           // beyond the basic plane: a surrogate pair
  }
  return units;
}

bool allDigits(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole number the text writes in decimal ("-1", "200"), nothing for any other text or one too long to be a count.
std::optional<long long> wholeOf(const std::string& t) {
  const std::string digitsPart = !t.empty() && t[0] == '-' ? t.substr(1) : t;
  if (!allDigits(digitsPart) || digitsPart.size() > 15) return std::nullopt;
  const long long value = std::stoll(digitsPart);
  return t[0] == '-' ? -value : value;
}

// Money as the wire writes yuan, in fen: "38", "-50.00", "86.5"; a JSON number that holds whole fen.
std::optional<Fen> fenOfYuan(const Json& v) {
  if (v.is_number()) {
    const double yuan = v.get<double>();
    if (!std::isfinite(yuan) || std::fabs(yuan) > 1e12) return std::nullopt;
    const double fenValue = yuan * 100;
    if (std::fabs(fenValue - std::round(fenValue)) > 1e-6) return std::nullopt;
    return fenOf(yuan);
  }
  if (!v.is_string()) return std::nullopt;
  std::string t = v.get<std::string>();
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t = t.substr(1);
  const size_t dot = t.find('.');
  const std::string units = t.substr(0, dot), decimals = dot == std::string::npos ? "" : t.substr(dot + 1);
  if (!allDigits(units) || units.size() > 12) return std::nullopt;
  if (dot != std::string::npos && (decimals.empty() || decimals.size() > 2 || !allDigits(decimals))) {
    return std::nullopt;
  }
  Fen amount =
      std::stoll(units) * 100 + (decimals.empty() ? 0 : std::stoll(decimals) * (decimals.size() == 1 ? 10 : 1));
  return negative ? -amount : amount;
}

bool isWireDay(const std::string& t) { return t.size() == 10 && isWireTime(t + " 00:00:00"); }

// The years of the service's times (a meeting, a message, a pause), and the first year of a birthday.
constexpr int kFirstYear = 2000, kLastYear = 2099, kFirstBirthYear = 1900;
int yearOf(const std::string& wireTime) { return std::stoi(wireTime.substr(0, 4)); }

std::string quoted(const std::string& t) { return "\"" + t.substr(0, 40) + (t.size() > 40 ? "…" : "") + "\""; }

void checkRecord(const Kind& kind, const Json& record, const Exists& exists, const std::string& where, Faults& faults);

void checkValue(const Member& m, const Json& v, const Exists& exists, const std::string& where, Faults& faults) {
  const auto fault = [&](const std::string& why) { faults.push_back({where + ": " + m.name + ": " + why, m.allowed}); };
  const bool isText = v.is_string();
  const std::string t = isText ? v.get<std::string>() : "";
  const bool textForm = m.form != Form::Count && m.form != Form::Fen && m.form != Form::Flag && m.form != Form::List &&
                        m.form != Form::Object && m.form != Form::Yuan;
  if (textForm && !isText) return fault("not a text");
  if (textForm && t.empty()) {
    if (!m.mayBeEmpty) faults.push_back({where + ": " + m.name + ": empty", m.wanted});
    return;
  }
  switch (m.form) {
    case Form::Text:
      if (utf16Units(t) > static_cast<size_t>(m.most)) fault("longer than " + std::to_string(m.most));
      break;
    case Form::Digits:
      if (!allDigits(t) || t.size() > static_cast<size_t>(m.most) ||
          (m.exact && t.size() != static_cast<size_t>(m.most))) {
        fault(quoted(t) + " is no code of digits");
      }
      break;
    case Form::Whole: {
      if (std::find(m.words.begin(), m.words.end(), t) != m.words.end()) break;
      const auto value = wholeOf(t);
      if (!value || *value < m.least || *value > m.most || std::to_string(*value) != t) {
        fault(quoted(t) + " is no whole number in its range");
      }
      break;
    }
    case Form::Count:
      if (!v.is_number_integer() || v.get<long long>() < m.least || v.get<long long>() > m.most) {
        fault(v.dump() + " is no count in its range");
      }
      break;
    case Form::Time:
      if (!isWireTime(t)) {
        fault(quoted(t) + " is no wire time");
      } else if (yearOf(t) < kFirstYear || yearOf(t) > kLastYear) {
        fault(quoted(t) + " is outside the service's years");
      }
      break;
    case Form::Born:
      if (!isWireTime(t)) {
        fault(quoted(t) + " is no wire time");
      } else if (yearOf(t) < kFirstBirthYear || t > now()) {
        fault(quoted(t) + " is no birthday of a living person");
      }
      break;
    case Form::Day:
      if (!isWireDay(t)) fault(quoted(t) + " is no wire date");
      break;
    case Form::Yuan: {
      if (v.is_string() && v.get<std::string>().empty() && m.mayBeEmpty) break;
      const auto amount = fenOfYuan(v);
      if (!amount || *amount < m.least || *amount > m.most) fault(v.dump() + " is no sum of money in its range");
      break;
    }
    case Form::Fen:
      if (!v.is_number_integer() || v.get<long long>() < m.least || v.get<long long>() > m.most) {
        fault(v.dump() + " is no sum in fen in its range");
      }
      break;
    case Form::Word:
      if (std::find(m.words.begin(), m.words.end(), t) == m.words.end()) fault(quoted(t) + " is none of its words");
      break;
    case Form::Ref:
      if (utf16Units(t) > 64 || !exists(m.refKind, m.refKey, t)) fault(quoted(t) + " names no " + m.refKind);
      break;
    case Form::Flag:
      if (!v.is_boolean()) fault(v.dump() + " is no truth value");
      break;
    case Form::List:
      if (!v.is_array()) return fault("not a list");
      if (v.size() > static_cast<size_t>(m.most))
        fault(std::to_string(v.size()) + " entries, more than " + std::to_string(m.most));
      for (size_t i = 0; i < v.size(); ++i) {
        const std::string at = where + ": " + m.name + "[" + std::to_string(i) + "]";
        // A list without an entry kind is a list of wire times.
        if (!m.entry) {
          if (!v[i].is_string() || !isWireTime(v[i].get<std::string>())) faults.push_back({at + ": no wire time", ""});
          continue;
        }
        checkRecord(*m.entry, v[i], exists, at, faults);
      }
      break;
    case Form::Object:
      if (!v.is_object()) return fault("not an object");
      checkRecord(*m.entry, v, exists, where + ": " + m.name, faults);
      break;
    case Form::Ids: {
      const auto parts = split(t, ';');
      if (parts.size() > static_cast<size_t>(m.most)) fault("more than " + std::to_string(m.most) + " ids");
      for (const auto& part : parts) {
        if (utf16Units(part) > 64) fault("an id longer than 64");
      }
      break;
    }
  }
}

void checkRecord(const Kind& kind, const Json& record, const Exists& exists, const std::string& where, Faults& faults) {
  if (!record.is_object()) {
    faults.push_back({where + ": not an object", ""});
    return;
  }
  for (const auto& item : record.items()) {
    const std::string& name = item.key();
    const auto m =
        std::find_if(kind.members.begin(), kind.members.end(), [&](const Member& d) { return d.name == name; });
    if (m == kind.members.end()) {
      faults.push_back({where + ": " + name + ": no member of its kind", ""});
      continue;
    }
    checkValue(*m, item.value(), exists, where, faults);
  }
  for (const Member& m : kind.members) {
    if (m.required && !record.contains(m.name)) faults.push_back({where + ": " + m.name + ": missing", m.wanted});
  }
  Faults crossing;
  for (const Rule& rule : kind.rules) rule(record, exists, crossing);
  for (auto& fault : crossing) faults.push_back({where + ": " + fault.line, std::move(fault.words)});
}

// --- Rules across members ---

std::string textAt(const Json& r, const char* key) {
  const auto it = r.find(key);
  return it != r.end() && it->is_string() ? it->get<std::string>() : "";
}

// A meeting's time: left open (both ends empty) or a start and an end after it.
Rule endAfterStart(const char* start, const char* end) {
  return [start, end](const Json& r, const Exists&, Faults& faults) {
    const std::string from = textAt(r, start), to = textAt(r, end);
    if (from.empty() && to.empty()) return;
    if (from.empty() || to.empty()) {
      faults.push_back(
          {std::string(start) + ", " + end + ": one end of the time without the other", "请选择开始和结束时间"});
    } else if (!(from < to)) {
      faults.push_back({std::string(end) + ": not after " + start, "结束时间须晚于开始时间"});
    }
  };
}

// An evaluation's mean, of the kind's three scores, to two decimals as the form writes it ("%0.2f"). A salon's ratings
// of people (its speaker, its participants) are one score each, the three sent as "0".
Rule meanOfScores(const char* type, std::vector<const char*> scores) {
  return [type, scores](const Json& r, const Exists&, Faults& faults) {
    if (textAt(r, "type") != type) return;
    if (std::all_of(scores.begin(), scores.end(), [&](const char* key) { return textAt(r, key) == "0"; })) return;
    double sum = 0;
    int given = 0;
    for (const char* key : scores) {
      if (const auto value = wholeOf(textAt(r, key))) {
        sum += static_cast<double>(*value);
        ++given;
      }
    }
    if (given == 0) return;
    const auto mean = fenOfYuan(Json(textAt(r, "score")));
    if (given != static_cast<int>(scores.size()) || !mean || std::llabs(*mean - std::llround(sum * 100 / given)) > 1) {
      faults.push_back({"score: not the mean of its scores", "评分与星级不符"});
    }
  };
}

// Every requirement a demand names is one of the requirement options.
Rule knownDemand() {
  return [](const Json& r, const Exists&, Faults& faults) {
    const std::string demand = textAt(r, "demand");
    if (requirementsOfDemand(demand).size() != split(demand, ';').size()) {
      faults.push_back({"demand: names a requirement that is no option", "请从列表中选择邀约条件"});
    }
  };
}

// The one a seat of a salon is held by: a user, or one of the world's guests without an account.
Rule applicantExists() {
  return [](const Json& r, const Exists& exists, Faults& faults) {
    const std::string who = textAt(r, "applicant");
    if (who.rfind("g-", 0) == 0 && allDigits(who.substr(2))) return;
    if (!exists("users", "userId", who)) {
      faults.push_back({"applicant: " + quoted(who) + " names no users", "用户不存在"});
    }
  };
}

// A school's years as the editor's picker gives them, the end not before the start.
Rule yearsInOrder() {
  return [](const Json& r, const Exists&, Faults& faults) {
    const auto from = wholeOf(textAt(r, "startTime")), to = wholeOf(textAt(r, "endTime"));
    if (from && to && *to < *from) faults.push_back({"endTime: before startTime", "结束年份不能早于开始年份"});
  };
}

// What the page that publishes an invitation always sends: the publish wizard a theme type, a theme and (but to one
// person) a head count; a salon its venue and its times.
Rule publishedWhole() {
  return [](const Json& r, const Exists&, Faults& faults) {
    const std::string kind = textAt(r, "inviteType");
    const auto need = [&](const char* member, const char* words) {
      std::string value = textAt(r, member);
      value.erase(std::remove_if(value.begin(), value.end(), [](char c) { return c == ' ' || c == '\t'; }),
                  value.end());
      if (value.empty()) faults.push_back({std::string(member) + ": not given", words});
    };
    if (kind == "salon") {
      need("sellerId", "请选择场地");
      need("startTime", "请选择沙龙时间");
      return;
    }
    need("type", "请选择邀约类型");
    need("inviteTitie", "请填写主题");
    if (kind != "special") need("inviteCount", "请选择邀约人数");
  };
}

// --- The words of the pages ---

const std::vector<std::string> kStatusWords = {"released", "special", "audit",  "accepted",  "haveAccepted", "endSign",
                                               "evaluate", "achieve", "fails",  "youFails",  "failure",      "overdue",
                                               "reject",   "invalid", "cancel", "leaveEarly"};
const std::vector<std::string> kThemeWords = {"FindProject", "FindFund", "FindTalent", "MakeFriends"};
const std::vector<std::string> kPayerWords = {"AA", "MyTreat", "He(She)Treat"};
const std::vector<std::string> kReviewWords = {"audit", "notPass", "pass"};
const std::vector<std::string> kGradeWords = {"高中", "大专", "本科", "硕士", "博士", "其他"};

// The largest sum a wallet holds, in fen: a hundred million yuan.
constexpr Fen kMostFen = 10'000'000'000LL;
// A single top-up, as the top-up page allows it: up to 2,000 yuan.
constexpr Fen kMostTopUpFen = 200'000;
// Texts the server writes itself (a message, a reason), bounded so that no record outgrows what a reader takes.
constexpr long long kServerText = 500;
// File names of pictures the server keeps (an upload's random name with its type).
constexpr long long kFileName = 128;
// A portrait: an upload's file name, or the picture address an outside account's login hands over.
constexpr long long kPortraitAddress = 300;
// Entries of a profile's education and work lists: as many as a profile page shows in full.
constexpr long long kMostProfileEntries = 10;
// The records one user may make of a kind (invitations, applications, messages, comments, salon invitations, ...):
// far more than anyone makes by hand, and few enough that every list of them stays within what a reader takes.
constexpr long long kMostMade = 2000;
// The rows of one statement: every top-up, withdrawal, fee, bid hold and return, red packet.
constexpr long long kMostStatementRows = 20'000;

// What the pages' users read of the rules they meet most.
constexpr const char* kMeetingTimeWords = "见面时间已过，请重新选择时间";
// The birthday wheels reach from the first day of kFirstBirthYear to today, and say so when a birthday lies outside.
constexpr const char* kBirthdayWords = "出生日期须在1900年1月1日到今天之间";
constexpr const char* kYearWords = "请选择1935年到2035年之间的年份";
constexpr const char* kScoreWords = "评分须在0到5星之间";

std::shared_ptr<const Kind> requirementEntry() {
  return entryOf(
      {id("id"), id("requirementId"), text("requirementName", 20), text("requirementType", 20), text("enabled", 1)});
}
std::shared_ptr<const Kind> imageEntry() { return entryOf({text("id", 64), text("imageName", kFileName)}); }
std::shared_ptr<const Kind> professionEntry() { return entryOf({id("professionId").need(), text("name", 20)}); }

// --- The kinds ---

std::map<std::string, Kind> makeKinds() {
  std::map<std::string, Kind> kinds;

  // The invitations and salons: what the publish wizard, the salon publishing page and the server write.
  kinds["invites"] = {.key = "id",
                      .members = {id("id").need(),
                                  ref("userId", "users", "userId").need(),
                                  word("type", kThemeWords).says("请选择邀约类型"),
                                  text("inviteTitie", 30).says("主题最多30个字"),
                                  time("startTime").held(Fresh::Meeting).says(kMeetingTimeWords),
                                  time("endTime").held(Fresh::Meeting).says(kMeetingTimeWords),
                                  time("bidEndTime").says("竞拍结束时间不正确"),
                                  word("status", kStatusWords).need(),
                                  word("pattern", kPayerWords).says("请选择付款方式"),
                                  digits("code", 12).says("请选择所在城市"),
                                  ref("sellerId", "sellers", "sellerId").says("见面地点不存在，请重新选择"),
                                  whole("inviteCount", 1, 200, {"-1"}).says("邀约人数为1到200人或200+"),
                                  ids("demand", 20).says("邀约条件最多20个"),
                                  ids("imageId", 4).says("最多添加4张图片"),
                                  word("inviteType", {"", "special", "salon"}),
                                  ref("toId", "users", "userId").says("邀约的人不存在"),
                                  list("requirements", requirementEntry(), 20).says("邀约条件最多20个"),
                                  flag("allowBidding"),
                                  yuan("bidPrice", 0, kMostFen).says("出价不正确"),
                                  ref("bidUserId", "users", "userId"),
                                  word("versionType", {"demo", "formally"}),
                                  code("invitePassword", 4).says("沙龙口令是4位数字"),
                                  day("day").says("请选择沙龙的日期"),
                                  text("conferenceTimeId", 64).says("请选择沙龙的时段"),
                                  flag("rivalPending"),
                                  flag("rivalReady")},
                      .rules = {endAfterStart("startTime", "endTime"), knownDemand(), publishedWhole()},
                      .owner = "userId",
                      .mostPerOwner = kMostMade,
                      .tooMany = "发布的邀约太多了，请先删除不用的"};
  kinds["applications"] = {
      .key = "id",
      .members = {id("id").need(), ref("inviteId", "invites", "id").need().says("邀约不存在"),
                  ref("publisher", "users", "userId").need(), id("applicant").need(),
                  word("inviteStatus", kStatusWords).need(), text("comment", 30).says("留言最多30个字"),
                  time("startTime").held(Fresh::Proposal).says(kMeetingTimeWords),
                  time("endTime").held(Fresh::Proposal).says(kMeetingTimeWords),
                  ref("site", "sellers", "sellerId").says("见面地点不存在，请重新选择")},
      .rules = {endAfterStart("startTime", "endTime"), applicantExists()},
      .owner = "applicant",
      .mostPerOwner = kMostMade,
      .tooMany = "报名太多了，请先删除不用的"};
  kinds["signs"] = {
      .key = "id",
      .members = {id("id").need(), ref("inviteId", "invites", "id").need(), ref("userId", "users", "userId").need(),
                  word("type", {"SELLER", "USER"}).need(), text("toId", 64)}};
  kinds["removedAppointmentRows"] = {.key = "id", .members = {text("id", 140).need()}};
  // Invitation messages with their replies (the message editor's text) and the evaluations (the forms' stars and
  // text, the mean tied to the stars).
  kinds["comments"] = {
      .key = "id",
      .members = {id("id").need(), word("type", {"INVITE", "SITE", "USER", "SALON"}).need(), id("parentId").need(),
                  text("inviteId", 64), ref("fromId", "users", "userId").need(), text("toId", 64),
                  text("content", 200).says("内容最多200个字"), time("time"), whole("count", 0, 1'000'000),
                  word("isCryptonym", {"", "true", "false"}), yuan("score", 0, 10'000).says(kScoreWords),
                  whole("serviceScore", 0, 100).says(kScoreWords), whole("environmentScore", 0, 100).says(kScoreWords),
                  whole("trafficScore", 0, 100).says(kScoreWords), whole("attitudeScore", 0, 100).says(kScoreWords),
                  whole("punctualScore", 0, 100).says(kScoreWords), whole("contentScore", 0, 100).says(kScoreWords)},
      .rules = {meanOfScores("SITE", {"serviceScore", "environmentScore", "trafficScore"}),
                meanOfScores("USER", {"attitudeScore", "punctualScore", "contentScore"}),
                [](const Json& r, const Exists&, Faults& faults) {
                  if (textAt(r, "type") == "INVITE" && utf16Units(textAt(r, "content")) > 30) {
                    faults.push_back({"content: a message longer than 30", "留言最多30个字"});
                  }
                }},
      .owner = "fromId",
      .mostPerOwner = kMostMade,
      .tooMany = "留言和评价太多了，请稍后再试"};

  // People: what the registration, the profile editors and the certifications write, and the counts the server keeps.
  const auto education = entryOf({id("id").need(), word("grade", kGradeWords).need().says("请选择学历"),
                                  text("schoolName", 30).need().says("学校名称最多30个字", "请填写学校名称"),
                                  whole("startTime", 1935, 2035).need().says(kYearWords, "请选择起止年份"),
                                  whole("endTime", 1935, 2035).need().says(kYearWords, "请选择起止年份")},
                                 {yearsInOrder()});
  const auto work =
      entryOf({id("id").need(), text("companyName", 45).need().says("公司名称最多45个字", "请填写公司名称"),
               text("occupationName", 11).need().says("职位最多11个字", "请填写职位"), text("workingHours", 20)});
  const auto photo = entryOf({id("id"), text("image", kFileName), word("type", {"USER"}), text("userId", 64)});
  Member counted[] = {whole("KAACount", 0, 1'000'000),
                      whole("attentionCount", 0, 1'000'000),
                      whole("fansCount", 0, 1'000'000),
                      whole("inviteCount", 0, 1'000'000),
                      whole("failsCount", 0, 1'000'000),
                      whole("leaveEarlyCount", 0, 1'000'000),
                      whole("salonCount", 0, 1'000'000),
                      whole("salonFailsCount", 0, 1'000'000),
                      whole("salonLateCount", 0, 1'000'000),
                      whole("salonAttendCount", 0, 1'000'000),
                      whole("userScore", 0, 100),
                      whole("score", 0, 100),
                      whole("salonScore", 0, 100)};
  kinds["users"] = {.key = "userId",
                    .members = {id("userId").need(),
                                digits("cellphone", 11),
                                digits("accountNo", 11),
                                text("password", 64),
                                text("token", 64),
                                text("userName", 32).says("名字最多32个字"),
                                text("nickName", 32).says("名字最多32个字"),
                                word("sex", {"", "MALE", "FEMALE", "SECRET", "0", "1"}).says("请选择性别"),
                                born("birthday").says(kBirthdayWords),
                                whole("age", 0, 150),
                                text("portrait", kPortraitAddress).says("头像不正确，请重新上传"),
                                text("introduce", 200).says("个人介绍最多200个字"),
                                text("nativePlace", 30).says("籍贯最多30个字"),
                                text("occupation", 15).says("职业最多15个字"),
                                text("visitingCardId", 64),
                                text("province", 30),
                                text("city", 30),
                                text("district", 30),
                                text("address", 100),
                                text("latitude", 20),
                                text("longitude", 20),
                                text("code", 12),
                                word("permissionType", {"all", "conditions", "apply", "question"}),
                                word("realNameStatus", {"", "audit", "notPass", "pass"}),
                                word("certification", {"", "audit", "notPass", "pass"}),
                                flag("isRealName"),
                                flag("isRealEducation"),
                                flag("isRealEstate"),
                                flag("isRealCar"),
                                flag("isReferrer"),
                                flag("searchable"),
                                digits("referrer", 11),
                                count("loginCount", 0, 1'000'000'000),
                                text("initial", 1),
                                text("channelId", 128),
                                text("thirdPartyKey", 200),
                                text("thirdPartyType", 20),
                                yuan("userBalance", 0, kMostFen),
                                object("currentProfession", professionEntry()).says("请选择行业"),
                                list("interestedIndustry", professionEntry(), 20).says("感兴趣的行业最多选20个"),
                                list("photos", photo, 100).says("最多上传100张照片"),
                                list("userEducations", education, kMostProfileEntries).says("最多添加10个教育背景"),
                                list("userWordExperiences", work, kMostProfileEntries).says("最多添加10个工作经历"),
                                list("userRequirements", requirementEntry(), 20).says("邀约条件最多20个"),
                                counted[0],
                                counted[1],
                                counted[2],
                                counted[3],
                                counted[4],
                                counted[5],
                                counted[6],
                                counted[7],
                                counted[8],
                                counted[9],
                                counted[10],
                                counted[11],
                                counted[12]}};
  kinds["professions"] = {.key = "professionId", .members = {id("professionId").need(), text("name", 20)}};
  const auto authentication = entryOf({text("id", 64),
                                       ref("userId", "users", "userId"),
                                       text("userName", 32),
                                       text("idCard", 18),
                                       digits("referee", 11),
                                       text("photoFront", kFileName),
                                       text("photoNegative", kFileName),
                                       text("holdIdcard", kFileName),
                                       text("photoFrontId", 64),
                                       text("photoNegativeId", 64),
                                       text("holdIdcardId", 64),
                                       born("birthday").says(kBirthdayWords),
                                       word("sex", {"", "MALE", "FEMALE", "SECRET"}).says("请选择性别"),
                                       text("highestEducation", 20),
                                       text("educationNumber", 30),
                                       list("images", imageEntry(), 10),
                                       text("imagesIds", 400),
                                       text("estateId", 60),
                                       text("drivingLicense", 30),
                                       text("drivingImage", kFileName),
                                       text("vehicleLicense", 30),
                                       text("vehicleImage", kFileName),
                                       word("isAuditing", kReviewWords)});
  kinds["certifications"] = {
      .key = "userId",
      .members = {ref("userId", "users", "userId").need(), object("realNameAuthentication", authentication),
                  object("realEducationAuthentication", authentication),
                  object("realEstateAuthentication", authentication), object("realCarAuthentication", authentication)}};
  kinds["sellerAccounts"] = {.key = "cellphone",
                             .members = {digits("cellphone", 11).need(), ref("merchantId", "sellers", "sellerId")}};
  kinds["userQuestions"] = {
      .key = "id",
      .members = {id("id").need(), ref("userId", "users", "userId").need(), text("question", 30).says("问题最多30个字"),
                  text("answer", 30).says("答案最多30个字"), word("type", {"TEXT"}), text("enabled", 1),
                  text("createdBy", 64), time("createdTime"), text("updatedBy", 64), time("updatedTime")},
      .owner = "userId",
      .mostPerOwner = 1,
      .tooMany = "只能设置一个问题"};
  kinds["permissionAnswers"] = {.key = "pair",
                                .members = {text("pair", 140).need(), ref("userId", "users", "userId"),
                                            ref("visitorId", "users", "userId"), text("questionId", 64)}};
  kinds["standingRequirements"] = {
      .key = "userId", .members = {ref("userId", "users", "userId").need(), list("list", requirementEntry(), 20)}};
  kinds["smsCodes"] = {.key = "key",
                       .members = {text("key", 100).need(), digits("code", 6), text("userId", 64), time("expiresAt"),
                                   count("triesLeft", 0, 5)}};
  kinds["codeGuards"] = {.key = "key",
                         .members = {text("key", 100).need(), count("wrong", 0, 1'000'000), time("pausedUntil"),
                                     list("sentAt", nullptr, 100)}};
  kinds["loginTries"] = {
      .key = "userId",
      .members = {ref("userId", "users", "userId").need(), count("wrong", 0, 1'000'000), time("pausedUntil")}};

  // Places.
  const auto product = entryOf({id("id"), ref("sellerId", "sellers", "sellerId"), text("productName", 30),
                                yuan("originalPrice", 0, kMostFen), yuan("presentPrice", 0, kMostFen),
                                text("productImageName", kFileName), text("comment", 100), whole("sort", 0, 1000)});
  kinds["sellers"] = {.key = "sellerId",
                      .members = {id("sellerId").need(),
                                  text("sellerName", 30),
                                  text("province", 30),
                                  text("city", 30),
                                  text("district", 30),
                                  text("street", 30),
                                  text("sellerAddress", 100),
                                  whole("sellerScore", 0, 100),
                                  yuan("score", 0, 10'000),
                                  whole("commentCount", 0, 1'000'000),
                                  text("latitude", 20),
                                  text("longitude", 20),
                                  yuan("minConsume", 0, kMostFen),
                                  digits("code", 12),
                                  text("landlineNumber", 20),
                                  digits("cellphone", 11),
                                  text("freeService", 100),
                                  text("businessHours", 30),
                                  list("logoImages", imageEntry(), 10),
                                  list("majorImages", imageEntry(), 20),
                                  list("produces", product, 100)}};
  kinds["conferenceRooms"] = {
      .key = "roomId",
      .members = {id("roomId").need(), ref("sellerId", "sellers", "sellerId").need(), text("roomName", 30)}};

  // The social graph.
  kinds["follows"] = {.key = "pair",
                      .members = {text("pair", 140).need(), ref("fromId", "users", "userId").need(),
                                  ref("toId", "users", "userId").need().says("用户不存在")},
                      .owner = "fromId",
                      .mostPerOwner = kMostFollows,
                      .tooMany = "最多关注" + std::to_string(kMostFollows) + "人"};
  // How often two users met ("a&b", the smaller id first).
  kinds["meetings"] = {.key = "pair", .members = {text("pair", 140).need(), count("times", 1, 1'000'000)}};
  kinds["hotWords"] = {
      .key = "id",
      .members = {id("id").need(), text("name", 20), whole("num", 0, 1'000'000'000), count("tagNum", 0, 1'000'000)}};
  kinds["userPhotos"] = {.key = "id",
                         .members = {id("id").need(), ref("userId", "users", "userId").need(), text("image", kFileName),
                                     word("type", {"USER"})},
                         .owner = "userId",
                         .mostPerOwner = 100,
                         .tooMany = "最多上传100张照片"};
  kinds["feedback"] = {.key = "id",
                       .members = {id("id").need(), ref("userId", "users", "userId"),
                                   text("content", 200).says("意见反馈最多200个字"), time("createdTime")},
                       .owner = "userId",
                       .mostPerOwner = kMostMade,
                       .tooMany = "意见反馈太多了，谢谢你的耐心"};
  kinds["salonInvitations"] = {
      .key = "id",
      .members = {id("id").need(), ref("inviteId", "invites", "id").need().says("沙龙不存在"),
                  ref("fromId", "users", "userId").need(), ref("toId", "users", "userId").need().says("用户不存在"),
                  time("time"), flag("opensPassword")},
      .owner = "fromId",
      .mostPerOwner = kMostMade,
      .tooMany = "发出的沙龙邀请太多了，请稍后再试"};
  // The speaker salons whose people's counts were taken, once each.
  kinds["salonTallies"] = {.key = "inviteId", .members = {text("inviteId", 64).need()}};
  kinds["salonPasswordAnswers"] = {
      .key = "id",
      .members = {text("id", 140).need(), count("wrong", 0, 1'000'000), time("pausedUntil"), flag("right")}};

  // The wallet: every sum in fen or as the wire writes yuan, a top-up as the top-up page allows it.
  kinds["bills"] = {
      .key = "id",
      .members = {id("id").need(), ref("userId", "users", "userId").need(), yuan("money", -kMostFen, kMostFen).need(),
                  text("type", 30).filled(), text("status", 20), ref("sellerId", "sellers", "sellerId"), time("date")},
      .owner = "userId",
      .mostPerOwner = kMostStatementRows,
      .tooMany = "账单记录已达上限，请联系客服"};
  kinds["chargeOrders"] = {.key = "orderId",
                           .members = {id("orderId").need(), ref("userId", "users", "userId").need(),
                                       fen("fen", 1, kMostTopUpFen).need().says("单次充值金额不能超过2000元"),
                                       word("type", {"alipay", "WXPay"}).need().says("请选择支付方式"),
                                       word("status", {"accepted", "paid", "achieve"}).need(), text("prepayId", 64)},
                           .owner = "userId",
                           .mostPerOwner = kMostMade,
                           .tooMany = "充值订单太多了，请稍后再试"};
  kinds["bankCards"] = {
      .key = "id",
      .members = {id("id").need(), ref("userId", "users", "userId").need(),
                  text("cardName", 6).says("持卡人姓名最多6个字"), text("bankName", 20).says("请选择银行"),
                  digits("bankCardNumber", 19).says("银行卡号是19位以内的数字"),
                  text("branchName", 20).says("开户行最多20个字"), text("bankType", 20), flag("isDefault")},
      .owner = "userId",
      .mostPerOwner = 20,
      .tooMany = "最多添加20张银行卡"};
  kinds["withdrawTerms"] = {.key = "userId",
                            .members = {ref("userId", "users", "userId").need(), text("exchangeRate", 10)}};
  kinds["bidHolds"] = {.key = "inviteId",
                       .members = {ref("inviteId", "invites", "id").need(), ref("userId", "users", "userId").need(),
                                   fen("fen", 0, kMostFen)}};

  // Messages the server writes for the message centre.
  kinds["messages"] = {
      .key = "id",
      .members = {id("id").need(), text("toId", 64), text("fromId", 64), text("type", 40), text("status", 20),
                  word("isRead", {"0", "1"}), text("content", kServerText), time("time"), text("inviteId", 64),
                  text("invitePublisher", 64), text("appointmentId", 64), time("startTime"), time("endTime"),
                  ref("sellerId", "sellers", "sellerId"), text("startUser", 64)},
      .owner = "fromId",
      .mostPerOwner = kMostMade,
      .tooMany = "发出的消息太多了，请稍后再试"};

  // The app's versions, and the first world's merchants and invitations which only older readers know.
  kinds["version"] = {.key = "id",
                      .members = {id("id").need(), text("appName", 20), text("appType", 10), text("updateType", 1),
                                  text("version", 20), text("remark", kServerText)}};
  kinds["merchants"] = {
      .key = "merchantId",
      .members = {id("merchantId").need(), text("name", 30), text("address", 100), text("logo", kFileName),
                  list("products", entryOf({id("productId"), text("name", 30), yuan("price", 0, kMostFen)}), 100)}};
  kinds["invitations"] = {
      .key = "inviteId",
      .members = {id("inviteId").need(), ref("userId", "users", "userId"), ref("merchantId", "merchants", "merchantId"),
                  text("theme", 30), text("state", 20), text("payType", 1), time("inviteTime"),
                  ref("acceptUserId", "users", "userId")}};
  return kinds;
}

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> all = makeKinds();
  return all;
}

std::string idOf(const Kind& kind, const Json& record) {
  if (!record.is_object() || !record.contains(kind.key)) return "?";
  const Json& v = record[kind.key];
  return v.is_string() ? v.get<std::string>() : v.dump();
}

void checkTop(const Kind& kind, const std::string& kindName, const Json& record, const Exists& exists, Faults& faults) {
  const std::string where = kindName + "/" + idOf(kind, record);
  checkRecord(kind, record, exists, where, faults);
}

Faults faultsOfRecord(const WorldStore& world, const std::string& kindName, const Json& record) {
  const auto found = kinds().find(kindName);
  if (found == kinds().end()) return {{kindName + ": no kind of the world", ""}};
  const Kind& kind = found->second;
  const Exists exists = [&world](const std::string& k, const std::string& key, const std::string& value) {
    return world.any(k, [&](const Json& r) { return r.is_object() && textIs(r, key.c_str(), value); });
  };
  Faults faults;
  checkTop(kind, kindName, record, exists, faults);
  // The owner's other records, counted in place: a write costs a look at each, never a copy of the kind. Records of
  // nobody (a message the service itself sends) are no one's count.
  const std::string owner = kind.owner.empty() ? "" : textAt(record, kind.owner.c_str());
  if (!owner.empty() && record.is_object()) {
    const std::string self = idOf(kind, record);
    const size_t others = world.count(kindName, [&](const Json& other) {
      return textIs(other, kind.owner.c_str(), owner) && !textIs(other, kind.key.c_str(), self);
    });
    if (static_cast<long long>(others) + 1 > kind.mostPerOwner) {
      faults.push_back(
          {kindName + "/" + self + ": more than " + std::to_string(kind.mostPerOwner) + " of one " + kind.owner,
           kind.tooMany});
    }
  }
  return faults;
}

// The rules of a value the write changes, against the server's clock.
void checkFresh(const Kind& kind, const std::string& kindName, const Json& record, const Json& stored, Faults& faults) {
  if (!record.is_object()) return;
  for (const Member& m : kind.members) {
    if (m.fresh == Fresh::None) continue;
    const std::string value = textAt(record, m.name.c_str());
    if (value.empty() || !isWireTime(value)) continue;
    if (stored.is_object() && textAt(stored, m.name.c_str()) == value) continue;
    const std::string where = kindName + "/" + idOf(kind, record) + ": " + m.name + ": ";
    // By the minute, as the publish page checks it.
    const auto rule = m.fresh == Fresh::Proposal ? rules::Rule::ProposalNotPast : rules::Rule::MeetingNotPast;
    if (rules::on(rule) && value.substr(0, 16) < now().substr(0, 16)) {
      faults.push_back({where + "in the past", m.allowed});
    }
  }
}

std::vector<std::string> linesOf(const Faults& faults) {
  std::vector<std::string> lines;
  lines.reserve(faults.size());
  for (const auto& f : faults) lines.push_back(f.line);
  return lines;
}

SchemaRefusal refusalOfWrite(const WorldStore& world, const std::string& kindName, const Json& record,
                             const Json& stored) {
  Faults faults = faultsOfRecord(world, kindName, record);
  if (const auto found = kinds().find(kindName); found != kinds().end()) {
    checkFresh(found->second, kindName, record, stored, faults);
  }
  if (faults.empty()) return {};
  // A record that was outside its schema already (a seed's or a test's) is not the call's doing unless the write adds
  // a fault of its own.
  const Faults earlier = stored.is_null() ? Faults{} : faultsOfRecord(world, kindName, stored);
  for (auto& fault : faults) {
    const bool known =
        std::any_of(earlier.begin(), earlier.end(), [&](const Fault& old) { return old.line == fault.line; });
    if (!known) return {std::move(fault.line), std::move(fault.words)};
  }
  return {};
}

Faults faultsOfWorld(const WorldStore& world) {
  const Json all = world.snapshot();
  // The ids of every kind by their members, once, so that each reference is one look-up.
  std::map<std::pair<std::string, std::string>, std::set<std::string>> index;
  const Exists exists = [&](const std::string& k, const std::string& key, const std::string& value) {
    auto at = index.find({k, key});
    if (at == index.end()) {
      std::set<std::string> values;
      if (all.contains(k) && all[k].is_array()) {
        for (const Json& r : all[k]) {
          if (r.is_object() && r.contains(key) && r[key].is_string()) values.insert(r[key].get<std::string>());
        }
      }
      at = index.emplace(std::pair{k, key}, std::move(values)).first;
    }
    return at->second.contains(value);
  };
  Faults faults;
  for (const auto& [kindName, records] : all.items()) {
    const auto found = kinds().find(kindName);
    if (found == kinds().end()) {
      faults.push_back({kindName + ": no kind of the world", ""});
      continue;
    }
    const Kind& kind = found->second;
    std::map<std::string, long long> perOwner;
    std::set<std::string> seen;
    for (const Json& record : records) {
      checkTop(kind, kindName, record, exists, faults);
      if (!seen.insert(idOf(kind, record)).second) {
        faults.push_back({kindName + "/" + idOf(kind, record) + ": twice", ""});
      }
      const std::string owner = kind.owner.empty() ? "" : textAt(record, kind.owner.c_str());
      if (!owner.empty() && ++perOwner[owner] == kind.mostPerOwner + 1) {
        faults.push_back({kindName + ": more than " + std::to_string(kind.mostPerOwner) + " of " + owner, ""});
      }
    }
  }
  return faults;
}

const char* formName(Form form) {
  switch (form) {
    case Form::Text:
      return "text";
    case Form::Digits:
      return "digits";
    case Form::Whole:
      return "whole";
    case Form::Count:
      return "count";
    case Form::Time:
      return "time";
    case Form::Born:
      return "born";
    case Form::Day:
      return "day";
    case Form::Yuan:
      return "yuan";
    case Form::Fen:
      return "fen";
    case Form::Word:
      return "word";
    case Form::Ref:
      return "ref";
    case Form::Flag:
      return "flag";
    case Form::List:
      return "list";
    case Form::Object:
      return "object";
    case Form::Ids:
      return "ids";
  }
  return "";
}

std::vector<MemberShape> shapesOf(const std::vector<Member>& members) {
  std::vector<MemberShape> shapes;
  for (const Member& m : members) {
    shapes.push_back({.name = m.name,
                      .form = formName(m.form),
                      .least = m.least,
                      .most = m.most,
                      .words = m.words,
                      .refKind = m.refKind,
                      .refKey = m.refKey,
                      .required = m.required,
                      .mayBeEmpty = m.mayBeEmpty,
                      .entry = m.entry ? shapesOf(m.entry->members) : std::vector<MemberShape>{}});
  }
  return shapes;
}

std::vector<MemberShape> shapeOf(const std::string& path) {
  const size_t dot = path.find('.');
  const auto found = kinds().find(path.substr(0, dot));
  if (found == kinds().end()) return {};
  std::vector<MemberShape> shapes = shapesOf(found->second.members);
  for (size_t at = dot; at != std::string::npos;) {
    const size_t next = path.find('.', at + 1);
    const std::string name = path.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    const auto member =
        std::find_if(shapes.begin(), shapes.end(), [&](const MemberShape& m) { return m.name == name; });
    if (member == shapes.end()) return {};
    shapes = std::vector<MemberShape>(member->entry);
    at = next;
  }
  return shapes;
}

}  // namespace record_schema
}  // namespace

std::vector<MemberShape> schemaOf(const std::string& kind) { return record_schema::shapeOf(kind); }

std::vector<std::string> recordFaults(const WorldStore& world, const std::string& kind, const Json& record) {
  return record_schema::linesOf(record_schema::faultsOfRecord(world, kind, record));
}

std::vector<std::string> schemaFaults(const WorldStore& world) {
  return record_schema::linesOf(record_schema::faultsOfWorld(world));
}

SchemaRefusal writeRefusal(const WorldStore& world, const std::string& kind, const Json& record, const Json& stored) {
  return record_schema::refusalOfWrite(world, kind, record, stored);
}

}  // namespace demo
