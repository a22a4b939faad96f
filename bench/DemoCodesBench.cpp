// What the SMS codes sent to new numbers cost the demo world's calls: while they live, a call costs what it costs on a
// fresh world (a code's records are found by their key, never looked for among the others), and once they can no
// longer be used they go. Side by side, range(0) codes sent first through the real route, each to a new number,
// spread evenly over range(1) seconds of the server's clock (20,000 in 490 s, as a caller without a login sends them
// as fast as the server answers), then range(2) seconds passed: none, so that the codes' hour still runs, or two
// hours, so that the last code's hour is over too. Each iteration is one call: the code of a new number that
// registers, or the login of a demo user. "records" counts the codes' records the world still holds.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"
#include "BenchDemoCalls.h"
#include "DemoServer.h"
#include "DemoUsers.h"
#include "DemoWire.h"

namespace {

using Json = nlohmann::json;

constexpr long long kHour = 60 * 60;

std::string newNumber(long long n) { return "137" + std::to_string(10'000'000 + n); }

bool sendCode(demo::ApiServer& api, long long n) {
  return bench::callDemo(api, "smsService", "sendVeriCode",
                         {{"cellphone", newNumber(n)}, {"veriType", "REGISTERVERICODE"}})
             .value("code", "") == "SUCCESS";
}

size_t codeRecords(demo::DemoServer& server) {
  return server.world().records("smsCodes").size() + server.world().records(demo::kCodeGuards).size();
}

// Sends range(0) codes to new numbers over range(1) seconds, then lets range(2) seconds pass and makes one call.
void sendCodesAndLetThemPass(benchmark::State& state, demo::DemoServer& server, demo::ShiftedClock& clock) {
  const long long codes = state.range(0), spread = state.range(1);
  for (long long n = 0; n < codes; ++n) {
    if (!sendCode(server.api(), n)) return state.SkipWithError("a code was refused");
    clock.pass((n + 1) * spread / codes - n * spread / codes);
  }
  clock.pass(state.range(2));
  bench::callDemo(server.api(), "versionService", "getVersion", Json::object());
}

// The floods both calls are measured after: none, 10,000 codes whose hour still runs, 20,000 two hours gone.
void afterFloods(benchmark::internal::Benchmark* b) {
  b->Args({0, 0, 0})->Args({10'000, 490, 0})->Args({20'000, 490, 2 * kHour})->Iterations(2'000);
  b->Unit(benchmark::kMicrosecond);
}

void BM_CodeCallAfterCodes(benchmark::State& state) {
  demo::DemoServer server;
  demo::ShiftedClock clock;
  sendCodesAndLetThemPass(state, server, clock);
  long long n = 1'000'000;
  for (auto _ : state) {
    if (!sendCode(server.api(), n++)) state.SkipWithError("the code was refused");
  }
  state.counters["records"] = static_cast<double>(codeRecords(server));
}
BENCHMARK(BM_CodeCallAfterCodes)->Apply(afterFloods);

void BM_LoginAfterCodes(benchmark::State& state) {
  demo::DemoServer server;
  demo::ShiftedClock clock;
  sendCodesAndLetThemPass(state, server, clock);
  const Json login = {{"accountNo", "13800138001"}, {"password", "demo1234"}};
  for (auto _ : state) {
    if (bench::callDemo(server.api(), "userService", "login", login).value("code", "") != "SUCCESS") {
      state.SkipWithError("the login was refused");
    }
  }
  state.counters["records"] = static_cast<double>(codeRecords(server));
}
BENCHMARK(BM_LoginAfterCodes)->Apply(afterFloods);

}  // namespace
