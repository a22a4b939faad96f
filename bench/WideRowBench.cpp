// Wide rows: a 20-row list of 74-field records (a profile as the next pages show it), mapped from reply text next to
// a plain parse of the same text, and filled alone from a parsed reply next to the same parse (ratio counters,
// measured side by side in alternating rounds).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "BenchReplies.h"
#include "net/ITBaseResponse.h"
#include "net/ITModelTable.h"
#include "net/ITPageModel.h"

namespace {

// A profile row of 74 members: 9 flags, 9 doubles, 18 int32_t, 4 int64_t and 34 strings. They are
// declared grouped by type, and only table() ties each one to a reply key, so a member missing
// from it is never filled.
struct WideRow : ITBaseModel {
  bool isRealName = false;
  bool isVideoAuth = false;
  bool isCarAuth = false;
  bool isHouseAuth = false;
  bool isEducationAuth = false;
  bool isFollow = false;
  bool isFans = false;
  bool isBlack = false;
  bool isSpeaker = false;
  double creditScore = 0;
  double charmScore = 0;
  double goodCommentRate = 0;
  double longitude = 0;
  double latitude = 0;
  double distance = 0;
  double balance = 0;
  double frozenBalance = 0;
  double speakerPrice = 0;
  int32_t sex = 0;
  int32_t age = 0;
  int32_t height = 0;
  int32_t weight = 0;
  int32_t level = 0;
  int32_t vipLevel = 0;
  int32_t fansCount = 0;
  int32_t followCount = 0;
  int32_t inviteCount = 0;
  int32_t attendCount = 0;
  int32_t commentCount = 0;
  int32_t onlineState = 0;
  int32_t voiceLength = 0;
  int32_t albumCount = 0;
  int32_t giftCount = 0;
  int32_t points = 0;
  int32_t salonCount = 0;
  int32_t auctionCount = 0;
  // wideRow gives these four values beyond the 32-bit range, so they need int64_t members to hold
  // them.
  int64_t vipExpireTime = 0;
  int64_t lastLoginTime = 0;
  int64_t createTime = 0;
  int64_t updateTime = 0;
  std::string userId;
  std::string nickName;
  std::string realName;
  std::string portrait;
  std::string birthday;
  std::string constellation;
  std::string education;
  std::string profession;
  std::string industry;
  std::string company;
  std::string position;
  std::string income;
  std::string city;
  std::string cityCode;
  std::string district;
  std::string address;
  std::string signature;
  std::string hobby;
  std::string tags;
  std::string mobile;
  std::string email;
  std::string qq;
  std::string wechat;
  std::string weibo;
  std::string remark;
  std::string backgroundImage;
  std::string voiceIntro;
  std::string videoIntro;
  std::string videoCover;
  std::string speakerLevel;
  std::string emotionalState;
  std::string hometown;
  std::string bloodType;
  std::string smoking;
  // The table is built once, on the first call, as a function-local static, so every timed mapping
  // reuses it. Each key equals its member's name, and the entries follow the order in which
  // wideRow lists its keys, not the declaration order above.
  static const ITModelTable& table() {
    using T = WideRow;
    static const auto table = ITModelTable::of<T>(
        field("userId", &T::userId), field("nickName", &T::nickName), field("realName", &T::realName),
        field("portrait", &T::portrait), field("sex", &T::sex), field("age", &T::age), field("birthday", &T::birthday),
        field("constellation", &T::constellation), field("height", &T::height), field("weight", &T::weight),
        field("education", &T::education), field("profession", &T::profession), field("industry", &T::industry),
        field("company", &T::company), field("position", &T::position), field("income", &T::income),
        field("city", &T::city), field("cityCode", &T::cityCode), field("district", &T::district),
        field("address", &T::address), field("signature", &T::signature), field("hobby", &T::hobby),
        field("tags", &T::tags), field("mobile", &T::mobile), field("email", &T::email), field("qq", &T::qq),
        field("wechat", &T::wechat), field("weibo", &T::weibo), field("isRealName", &T::isRealName),
        field("isVideoAuth", &T::isVideoAuth), field("isCarAuth", &T::isCarAuth), field("isHouseAuth", &T::isHouseAuth),
        field("isEducationAuth", &T::isEducationAuth), field("creditScore", &T::creditScore),
        field("charmScore", &T::charmScore), field("level", &T::level), field("vipLevel", &T::vipLevel),
        field("vipExpireTime", &T::vipExpireTime), field("fansCount", &T::fansCount),
        field("followCount", &T::followCount), field("inviteCount", &T::inviteCount),
        field("attendCount", &T::attendCount), field("commentCount", &T::commentCount),
        field("goodCommentRate", &T::goodCommentRate), field("lastLoginTime", &T::lastLoginTime),
        field("createTime", &T::createTime), field("updateTime", &T::updateTime), field("longitude", &T::longitude),
        field("latitude", &T::latitude), field("distance", &T::distance), field("onlineState", &T::onlineState),
        field("isFollow", &T::isFollow), field("isFans", &T::isFans), field("isBlack", &T::isBlack),
        field("remark", &T::remark), field("backgroundImage", &T::backgroundImage), field("voiceIntro", &T::voiceIntro),
        field("voiceLength", &T::voiceLength), field("videoIntro", &T::videoIntro), field("videoCover", &T::videoCover),
        field("albumCount", &T::albumCount), field("giftCount", &T::giftCount), field("balance", &T::balance),
        field("frozenBalance", &T::frozenBalance), field("points", &T::points), field("salonCount", &T::salonCount),
        field("auctionCount", &T::auctionCount), field("speakerLevel", &T::speakerLevel),
        field("speakerPrice", &T::speakerPrice), field("isSpeaker", &T::isSpeaker),
        field("emotionalState", &T::emotionalState), field("hometown", &T::hometown), field("bloodType", &T::bloodType),
        field("smoking", &T::smoking));
    return table;
  }
};

// One row as the server writes it: numbers partly as text, as the service does.
nlohmann::json wideRow(int i) {
  // Every member gets exactly one key. String members get strings, two of them empty, and flags
  // get i % 2 == 0. Numeric members get a mix of JSON numbers and digits written as text, so both
  // readings are timed. For i = 5: "sex" is "15" (15 % 97), "age" is 35 (35 % 101), "creditScore"
  // is "39.95" and "distance" is about 116.45.
  return {{"userId", "FEMALE"},
          {"nickName", "portrait_" + std::to_string(i) + ".jpg"},
          {"realName", "互联网 / 产品经理"},
          {"portrait", "林晓"},
          {"sex", std::to_string(i * 3 % 97)},
          {"age", i * 7 % 101},
          {"birthday", "FEMALE"},
          {"constellation", "林晓"},
          {"height", i * 7 % 101},
          {"weight", std::to_string(i * 3 % 97)},
          {"education", "北京市朝阳区建国路 88 号"},
          {"profession", "互联网 / 产品经理"},
          {"industry", "互联网 / 产品经理"},
          {"company", "北京市朝阳区建国路 88 号"},
          {"position", "周末一起喝咖啡聊聊摄影和旅行"},
          {"income", "北京市朝阳区建国路 88 号"},
          {"city", "互联网 / 产品经理"},
          {"cityCode", "林晓"},
          {"district", "北京市朝阳区建国路 88 号"},
          {"address", "周末一起喝咖啡聊聊摄影和旅行"},
          {"signature", "林晓"},
          {"hobby", "互联网 / 产品经理"},
          {"tags", "林晓"},
          {"mobile", "周末一起喝咖啡聊聊摄影和旅行"},
          {"email", "林晓"},
          {"qq", "portrait_" + std::to_string(i) + ".jpg"},
          {"wechat", "u-" + std::to_string(1000 + i)},
          {"weibo", "互联网 / 产品经理"},
          {"isRealName", i % 2 == 0},
          {"isVideoAuth", i % 2 == 0},
          {"isCarAuth", i % 2 == 0},
          {"isHouseAuth", i % 2 == 0},
          {"isEducationAuth", i % 2 == 0},
          {"creditScore", "39.9" + std::to_string(i)},
          {"charmScore", "39.9" + std::to_string(i)},
          {"level", std::to_string(i * 3 % 97)},
          {"vipLevel", i * 7 % 101},
          {"vipExpireTime", 1717225200000LL + i},
          {"fansCount", std::to_string(i * 3 % 97)},
          {"followCount", i * 7 % 101},
          {"inviteCount", i * 7 % 101},
          {"attendCount", std::to_string(i * 3 % 97)},
          {"commentCount", i * 7 % 101},
          {"goodCommentRate", "39.9" + std::to_string(i)},
          {"lastLoginTime", 1717225200000LL + i},
          {"createTime", 1717225200000LL + i},
          {"updateTime", 1717225200000LL + i},
          {"longitude", "39.9" + std::to_string(i)},
          {"latitude", "39.9" + std::to_string(i)},
          {"distance", 116.40 + i * 0.01},
          {"onlineState", i * 7 % 101},
          {"isFollow", i % 2 == 0},
          {"isFans", i % 2 == 0},
          {"isBlack", i % 2 == 0},
          {"remark", "FEMALE"},
          {"backgroundImage", ""},
          {"voiceIntro", ""},
          {"voiceLength", std::to_string(i * 3 % 97)},
          {"videoIntro", "周末一起喝咖啡聊聊摄影和旅行"},
          {"videoCover", "portrait_" + std::to_string(i) + ".jpg"},
          {"albumCount", i * 7 % 101},
          {"giftCount", std::to_string(i * 3 % 97)},
          {"balance", 116.40 + i * 0.01},
          {"frozenBalance", 116.40 + i * 0.01},
          {"points", i * 7 % 101},
          {"salonCount", i * 7 % 101},
          {"auctionCount", std::to_string(i * 3 % 97)},
          {"speakerLevel", "北京市朝阳区建国路 88 号"},
          {"speakerPrice", "39.9" + std::to_string(i)},
          {"isSpeaker", i % 2 == 0},
          {"emotionalState", "互联网 / 产品经理"},
          {"hometown", "portrait_" + std::to_string(i) + ".jpg"},
          {"bloodType", "FEMALE"},
          {"smoking", "portrait_" + std::to_string(i) + ".jpg"}};
}

using WideListResponse = bench::ListResponse<WideRow>;

// Twenty rows, with i running from 0 to 19, so the numbers and suffixes differ from row to row.
// The check in BM_WideRowsMapping expects exactly this count, and bench::listReplyText turns the
// array into the reply text.
std::string wideReply() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) list.push_back(wideRow(i));
  return bench::listReplyText(std::move(list));
}

// Each timed closure makes 50 calls per measurement, and each side-by-side comparison takes 21
// rounds. Both values go straight to bench::timed and bench::measureSideBySide.
constexpr int kCallsPerRun = 50;
constexpr int kRounds = 21;

// The reply text is built once and mapped once before any timing. If that mapping yields anything
// other than 20 rows, the benchmark is skipped, so no ratio is ever reported for a mapper that
// drops rows.
void BM_WideRowsMapping(benchmark::State& state) {
  const std::string text = wideReply();
  if (ITModelMapper::map<WideListResponse>(text).result.list.size() != 20) {
    state.SkipWithError("the rows did not map");
    return;
  }
  // Parsed once, outside the timers, so the fill closure times only turning an existing tree into
  // records. That time is set against a full parse of the same text.
  const nlohmann::json parsed = nlohmann::json::parse(text);
  // The parse runs with no callback and exceptions off, so bad text gives a discarded value. The
  // closure then returns false instead of throwing.
  auto parse = bench::timed([&] { return !nlohmann::json::parse(text, nullptr, false).is_discarded(); }, kCallsPerRun);
  // Maps straight from the text, parsing and filling together. DoNotOptimize keeps the reply from
  // being dropped, and an empty list counts as a failed call.
  auto map = bench::timed(
      [&] {
        auto reply = ITModelMapper::map<WideListResponse>(text);
        benchmark::DoNotOptimize(reply);
        return !reply.result.list.empty();
      },
      kCallsPerRun);
  auto fill = bench::timed(
      [&] {
        auto reply = ITModelMapper::map<WideListResponse>(parsed);
        benchmark::DoNotOptimize(reply);
        return !reply.result.list.empty();
      },
      kCallsPerRun);
  // Iterations(1) makes this body run once. Both comparisons use the same parse closure as their
  // baseline.
  for (auto _ : state) {
    auto mapping = bench::measureSideBySide(map, parse, kRounds);
    auto filling = bench::measureSideBySide(fill, parse, kRounds);
    // If either comparison comes back empty, the benchmark is marked as failed and the loop ends
    // before any time or counter is set.
    if (!mapping || !filling) {
      state.SkipWithError("a run failed");
      break;
    }
    // Under UseManualTime, the reported time is the `first` value of the mapping comparison. Each
    // ratio is reported as its own counter.
    state.SetIterationTime(mapping->first);
    state.counters["mapping/parse"] = mapping->ratio();
    state.counters["fill/parse"] = filling->ratio();
  }
  // Computed as iterations times the reply length. With a single iteration, this is the length of
  // one reply text.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
// Times are shown in microseconds, taken from SetIterationTime rather than the wall clock, over
// exactly one iteration.
BENCHMARK(BM_WideRowsMapping)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1);

}  // namespace
