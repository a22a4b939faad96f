// Server access on its hot paths: building and escaping one call, mapping a 20-item list reply next to a plain JSON
// parse of the same bytes, and a whole service call on loopback next to a bare libcurl GET on a kept connection plus
// one parse (the ratio counters are the figures we track; each is measured side by side in one run).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

#include "ApiServer.h"
#include "BareGet.h"
#include "BenchReplies.h"
#include "core/ITServiceCall.h"
#include "net/ITBaseResponse.h"
#include "net/ITHttpConnector.h"
#include "net/ITImage.h"
#include "net/ITModelTable.h"
#include "net/ITPageModel.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/BoundedJson.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Settings.h"

namespace {

// Each reply key is paired with the member it fills; here every key has the same name as its
// member.
struct BenchUser : ITBaseModel {
  std::string userId, nickName, portrait, sex, age;
  bool isRealName = false;
  static const ITModelTable& table() {
    using T = BenchUser;
    // As a function-local static, the table is built on the first call only, and C++ makes that
    // first build thread-safe; every later call returns the same object.
    static const auto table = ITModelTable::of<T>(field("userId", &T::userId), field("nickName", &T::nickName),
                                                  field("portrait", &T::portrait), field("sex", &T::sex),
                                                  field("age", &T::age), field("isRealName", &T::isRealName));
    return table;
  }
};

// One item of the list reply built by listReply: the key "id" fills inviteId, the only key that
// differs from its member, and user, images and tags nest a model, a list of ITImage and a list of
// strings.
struct BenchInvitation : ITBaseModel {
  // In listReply, several fields arrive as a different JSON type from their member: applyCount,
  // price and isPay as strings, user.age as a number for a string member, and isRealName as 1 for
  // a bool.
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

using BenchListResponse = bench::ListResponse<BenchInvitation>;

// Builds the 20-item list and hands it to bench::listReplyText for the reply text; every call
// rebuilds it, so callers take it once, outside their timed loops.
std::string listReply() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    // Item i carries id "i-(3000+i)", applyCount as the text of i and createTime 1717225200000+i;
    // isPay is "true" for odd i, so item 0 gives "i-3000", "0", "false" and item 1 gives "i-3001",
    // "1", "true".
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
  return bench::listReplyText(std::move(list));
}

// Six parameters, all strings; keyword holds a space, an ampersand and non-ASCII text, so escaping
// has real work to do.
nlohmann::json callParams() {
  return {{"userId", "u-1001"},       {"pageNo", "1"}, {"pageSize", "20"}, {"cityCode", "110100"},
          {"keyword", "咖啡 & 摄影"}, {"sort", "time"}};
}

// Times building the full call URL, module and method names included, from a base that already
// ends in "?"; no request is sent.
void BM_RequestBuildingAndEscaping(benchmark::State& state) {
  const auto params = callParams();
  const std::string base = "http://appserver.invalid:8080/api.do?";
  for (auto _ : state) {
    benchmark::DoNotOptimize(ITUrlManager::urlwithModuleName(base, "invitationService", "getInvitationList", params));
  }
}
BENCHMARK(BM_RequestBuildingAndEscaping);

// Escapes the params' JSON text as UTF-8; the bytes figure is iterations times the input length,
// so throughput is counted in unescaped input bytes.
void BM_Escaping(benchmark::State& state) {
  const std::string text = callParams().dump();
  for (auto _ : state) benchmark::DoNotOptimize(ITHttpConnector::urlEncoding(text, ITStringEncoding::UTF8));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Escaping);

// The baseline for mapping: parse with exceptions off returns a discarded value on bad input
// instead of throwing.
void BM_PlainParseOfListReply(benchmark::State& state) {
  const std::string text = listReply();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainParseOfListReply);

// Beyond the timed loop, 200 mapping rounds and then 200 plain parses are timed once by hand; the
// counter is their quotient, so 0.02 s against 0.01 s gives 2.0.
void BM_MappingOfListReply(benchmark::State& state) {
  const std::string text = listReply();
  for (auto _ : state) benchmark::DoNotOptimize(ITModelMapper::map<BenchListResponse>(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));

  // The same number of plain parses, timed here so the ratio sits next to the figure it explains.
  using Clock = std::chrono::steady_clock;
  const int rounds = 200;
  auto t0 = Clock::now();
  // These extra rounds run after the timed loop ends, so they do not enter the reported time per
  // iteration.
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(ITModelMapper::map<BenchListResponse>(text));
  auto t1 = Clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(nlohmann::json::parse(text, nullptr, false));
  auto t2 = Clock::now();
  state.counters["mapping/parse"] =
      std::chrono::duration<double>(t1 - t0).count() / std::chrono::duration<double>(t2 - t1).count();
}
BENCHMARK(BM_MappingOfListReply);

// A context of its own, pointed at a loopback server answering the list call, which notes each client port it sees.
class LoopbackContext {
 public:
  LoopbackContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    // The handler captures the reply text once by value, so every request answers with the same
    // bytes without rebuilding them.
    server_.on("invitationService", "getInvitationList", demo::kAnyone, [reply = listReply()](const demo::ApiRequest&) {
      return demo::ApiReply::text(200, "application/json", reply);
    });
    // ports_ is also read by connectionsSeen, so both sides take mutex_; the set keeps each remote
    // port once, so calls sharing one client connection count as a single port.
    server_.setObserver([this](const demo::ApiRequest& request, const demo::ApiReply&, bool) {
      std::lock_guard lock(mutex_);
      ports_.insert(request.remotePort);
    });
    // The server is started before the options are filled because the settings carry
    // server_.port().
    server_.start();
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    options.settings = {{"server.host", "127.0.0.1"}, {"server.port", std::to_string(server_.port())}};
    app_ = std::make_unique<plat::Application>(std::move(options));
  }
  // The application, which lives under home_, is released first, then the server is stopped, and
  // only then is the folder removed; errors from the removal go into ec and are ignored.
  ~LoopbackContext() {
    app_.reset();
    server_.stop();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  size_t connectionsSeen() {
    std::lock_guard lock(mutex_);
    return ports_.size();
  }
  // The same call serviceCall makes, built from the configured server URL and the same six
  // parameters; BareGet uses it as its target.
  std::string callURL() const {
    return ITUrlManager::urlwithModuleName(ITUrlManager::serverURL(), "invitationService", "getInvitationList",
                                           callParams());
  }

 private:
  std::filesystem::path home_;
  demo::ApiServer server_;
  std::unique_ptr<plat::Application> app_;
  std::mutex mutex_;
  std::set<int> ports_;
};

// Sends the callParams values written out as a literal, through the whole service-call path.
BenchListResponse serviceCall() {
  return ITServiceCall::call<BenchListResponse>("invitationService", "getInvitationList",
                                                {{"userId", "u-1001"},
                                                 {"pageNo", "1"},
                                                 {"pageSize", "20"},
                                                 {"cityCode", "110100"},
                                                 {"keyword", "咖啡 & 摄影"},
                                                 {"sort", "time"}});
}

// The connector path alone: it fetches the document for the same call and maps it, passing an
// empty last argument.
BenchListResponse connectorCall() {
  return ITModelMapper::map<BenchListResponse>(ITHttpConnector::getDocument(
      ITUrlManager::serverURL(), "invitationService", "getInvitationList", callParams(), ""));
}

// Wall time in seconds for rounds calls of f, each result kept from being optimized away; 20 calls
// taking 10 ms in all return 0.01.
template <class F>
double secondsFor(int rounds, F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < rounds; ++i) benchmark::DoNotOptimize(f());
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The whole road of a service call (token read, request, kept connection, one bounded parse, mapping) against the
// bare GET plus parse, alternating in blocks so both see the same machine; also the connector's share alone (no
// token read), and the connections the server saw for the first 50 calls.
void BM_ServiceCallOnLoopback(benchmark::State& state) {
  LoopbackContext context;
  bench::BareGet bare(context.callURL());
  // The snapshot is taken before the 50 warm-up calls, so the second counter shows only the
  // connects those calls opened; one kept connection gives 1 on both counters.
  uint64_t opened = plat::httpConnectionsOpened();
  for (int i = 0; i < 50; ++i) {
    // SkipWithError does not leave this loop, so all 50 calls still run.
    if (!serviceCall().isSuccessed()) state.SkipWithError("the call failed");
  }
  state.counters["connections/50calls"] = static_cast<double>(context.connectionsSeen());
  state.counters["clientConnects/50calls"] = static_cast<double>(plat::httpConnectionsOpened() - opened);
  // One bare GET before timing, so its connection is already open when the blocks start.
  bare();
  double call = 0, connector = 0, floor = 0;
  // Each iteration runs four blocks of 20 calls, with a bare block after the service call and
  // another after the connector; over 50 iterations the floor covers twice as many calls as each
  // path, hence the halving below.
  for (auto _ : state) {
    constexpr int kRounds = 20;
    call += secondsFor(kRounds, serviceCall);
    floor += secondsFor(kRounds, [&] { return bare(); });
    connector += secondsFor(kRounds, connectorCall);
    floor += secondsFor(kRounds, [&] { return bare(); });
  }
  // Example: call 0.5 s, floor blocks 0.2 s + 0.2 s, halved to 0.2 s, give a ratio of 2.5.
  floor /= 2;
  state.counters["call/bareGet+parse"] = call / floor;
  state.counters["connector/bareGet+parse"] = connector / floor;
}
BENCHMARK(BM_ServiceCallOnLoopback)->Iterations(50)->Unit(benchmark::kMillisecond);

// What the client does with a reply once its bytes are in (one bounded parse, then mapping from the parsed
// document) against one plain parse of the same bytes.
void BM_ReplyHandlingAfterReceipt(benchmark::State& state) {
  const std::string text = listReply();
  // The return value of parseBoundedJson is ignored; the parsed document is moved into
  // ITJsonDocument for mapping.
  auto handle = [&] {
    nlohmann::json parsed;
    plat::parseBoundedJson(text, parsed);
    return ITModelMapper::map<BenchListResponse>(ITJsonDocument(std::move(parsed)));
  };
  for (auto _ : state) benchmark::DoNotOptimize(handle());
  double handling = 0, parse = 0;
  // Ten alternating blocks of 100 rounds each, so both sides share the same stretch of machine
  // load.
  for (int block = 0; block < 10; ++block) {
    handling += secondsFor(100, handle);
    parse += secondsFor(100, [&] { return nlohmann::json::parse(text, nullptr, false); });
  }
  state.counters["handling/parse"] = handling / parse;
}
BENCHMARK(BM_ReplyHandlingAfterReceipt);

}  // namespace
