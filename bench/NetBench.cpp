// Server access on its hot paths: building and escaping one call, and mapping a 20-item list reply next to a plain
// JSON parse of the same bytes (the ratio counter is the figure we track).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "net/ITBaseResponse.h"
#include "net/ITHttpConnector.h"
#include "net/ITImage.h"
#include "net/ITModelTable.h"
#include "net/ITPageModel.h"
#include "net/ITUrlManager.h"

namespace {

struct BenchUser : ITBaseModel {
  std::string userId, nickName, portrait, sex, age;
  bool isRealName = false;
  static const ITModelTable& table() {
    using T = BenchUser;
    static const auto table = ITModelTable::of<T>(field("userId", &T::userId), field("nickName", &T::nickName),
                                                  field("portrait", &T::portrait), field("sex", &T::sex),
                                                  field("age", &T::age), field("isRealName", &T::isRealName));
    return table;
  }
};

struct BenchInvitation : ITBaseModel {
  std::string inviteId, theme, state, inviteTime, merchantName, address;
  int32_t applyCount = 0;
  double price = 0;
  int64_t createTime = 0;
  bool isPay = false;
  BenchUser user;
  std::vector<ITImage> images;
  std::vector<std::string> tags;
  static const ITModelTable& table() {
    using T = BenchInvitation;
    static const auto table = ITModelTable::of<T>(
        field("id", &T::inviteId), field("theme", &T::theme), field("state", &T::state),
        field("inviteTime", &T::inviteTime), field("merchantName", &T::merchantName), field("address", &T::address),
        field("applyCount", &T::applyCount), field("price", &T::price), field("createTime", &T::createTime),
        field("isPay", &T::isPay), field("user", &T::user), field("images", &T::images), field("tags", &T::tags));
    return table;
  }
};

struct BenchListResult : ITBaseModel {
  ITPageModel pageModel;
  std::vector<BenchInvitation> list;
  static const ITModelTable& table() {
    static const auto table = ITModelTable::of<BenchListResult>(field("pageModel", &BenchListResult::pageModel),
                                                                field("list", &BenchListResult::list));
    return table;
  }
};

struct BenchListResponse : ITBaseResponse {
  BenchListResult result;
  static const ITModelTable& table() {
    static const auto table =
        ITModelTable::extending<BenchListResponse, ITBaseResponse>(field("result", &BenchListResponse::result));
    return table;
  }
};

std::string listReply() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    list.push_back({{"id", "i-" + std::to_string(3000 + i)},
                    {"theme", "周末一起喝咖啡聊聊摄影和旅行"},
                    {"state", "publish"},
                    {"inviteTime", "2024-06-01 15:00:00"},
                    {"merchantName", "静园咖啡"},
                    {"address", "北京市朝阳区建国路 88 号"},
                    {"applyCount", std::to_string(i)},
                    {"price", "38.00"},
                    {"createTime", 1717225200000LL + i},
                    {"isPay", i % 2 ? "true" : "false"},
                    {"user",
                     {{"userId", "u-" + std::to_string(1000 + i)},
                      {"nickName", "林晓"},
                      {"portrait", "portrait.jpg"},
                      {"sex", "FEMALE"},
                      {"age", 27},
                      {"isRealName", 1}}},
                    {"images",
                     {{{"id", "1"}, {"parentId", "p"}, {"imageId", "9"}, {"imageName", "a.jpg"}, {"type", "1"}},
                      {{"id", "2"}, {"parentId", "p"}, {"imageId", "10"}, {"imageName", "b.jpg"}, {"type", "1"}}}},
                    {"tags", {"咖啡", "摄影"}}});
  }
  nlohmann::json reply = {
      {"code", "SUCCESS"},
      {"msg", ""},
      {"result",
       {{"pageModel", {{"pageNo", 1}, {"totalSize", 57}, {"pageSize", 20}, {"startNum", 0}}}, {"list", list}}}};
  return reply.dump();
}

nlohmann::json callParams() {
  return {{"userId", "u-1001"},       {"pageNo", "1"}, {"pageSize", "20"}, {"cityCode", "110100"},
          {"keyword", "咖啡 & 摄影"}, {"sort", "time"}};
}

void BM_RequestBuildingAndEscaping(benchmark::State& state) {
  const auto params = callParams();
  const std::string base = "http://appserver.invalid:8080/api.do?";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ITUrlManager::urlwithModuleName(base, "invitationService", "getInvitationList", params));
  }
}
BENCHMARK(BM_RequestBuildingAndEscaping);

void BM_Escaping(benchmark::State& state) {
  const std::string text = callParams().dump();
  for (auto _ : state) benchmark::DoNotOptimize(ITHttpConnector::urlEncoding(text, ITStringEncoding::UTF8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Escaping);

void BM_PlainParseOfListReply(benchmark::State& state) {
  const std::string text = listReply();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParseOfListReply);

void BM_MappingOfListReply(benchmark::State& state) {
  const std::string text = listReply();
  for (auto _ : state) benchmark::DoNotOptimize(ITModelMapper::map<BenchListResponse>(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));

  // The same number of plain parses, timed here so the ratio sits next to the figure it explains.
  using Clock = std::chrono::steady_clock;
  const int rounds = 200;
  auto t0 = Clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(ITModelMapper::map<BenchListResponse>(text));
  auto t1 = Clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  auto t2 = Clock::now();
  state.counters["mapping/parse"] =
      std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count();
}
BENCHMARK(BM_MappingOfListReply);

}  // namespace
