// What one write of a call costs the demo world as its kind grows: the call's journal keeps the record the write
// replaced (nothing for a new one), and the schema counts the owner's records in place, so that a write costs about
// its record and a look at each of its kind, never a copy of the kind. Beside it, for scale, what one copy of the
// kind costs, which each write of a call used to pay; and one salon invitation naming the same person 9,000 times.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ApiServer.h"
#include "BenchDemoCalls.h"
#include "DemoSalons.h"
#include "DemoServer.h"
#include "WorldStore.h"

namespace {

nlohmann::json message(long long n) {
  return {{"id", "msg-" + std::to_string(n)},
          {"toId", "u-" + std::to_string(n % 97)},
          {"fromId", "u-" + std::to_string(n % 499)},
          {"type", "InvitationSalon"},
          {"isRead", "0"},
          {"content", "周毅邀请你参加沙龙「天使投资闭门会」"},
          {"time", "2026-12-14 10:00:00"}};
}

void fill(demo::WorldStore& world, long long records) {
  for (long long n = 0; n < records; ++n) world.put("messages", "id", message(n));
}

// One call that adds one message to a kind of range(0) messages, and is then undone as a refused call would be, so
// that every iteration meets the same world.
void BM_WorldWriteInACall(benchmark::State& state) {
  demo::WorldStore world;
  fill(world, state.range(0));
  long long n = state.range(0);
  for (auto _ : state) {
    world.openJournal();
    world.put("messages", "id", message(n++));
    benchmark::DoNotOptimize(world.closeJournal());
  }
}
BENCHMARK(BM_WorldWriteInACall)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

// One copy of the kind, as a journal that copied the kind at a call's first write to it paid.
void BM_WorldCopyOfAKind(benchmark::State& state) {
  demo::WorldStore world;
  fill(world, state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(world.records("messages"));
}
BENCHMARK(BM_WorldCopyOfAKind)->Arg(1'000)->Arg(10'000)->Arg(50'000)->Unit(benchmark::kMicrosecond);

// 周毅 invites 王嘉 into his 天使投资闭门会, naming her 9,000 times in the one call: the call reads her once.
void BM_NineThousandNameInvitation(benchmark::State& state) {
  demo::DemoServer server;
  const nlohmann::json login = bench::callDemo(server.api(), "userService", "login",
                                               {{"accountNo", "13800138002"}, {"password", "demo1234"}}, "");
  const std::string token = login["result"].value("token", "");
  std::string names;
  for (int i = 0; i < 9000; ++i) names += "u-1004;";
  const nlohmann::json params = {
      {"inviteId", demo::kSalonOrganiserSpeaker}, {"userId", "u-1002"}, {"beInvitedUser", names}};
  for (auto _ : state) {
    const nlohmann::json reply = bench::callDemo(server.api(), "inviteService", "invitation", params, token);
    if (reply.value("code", "") != "SUCCESS") state.SkipWithError("the invitation was refused");
  }
}
BENCHMARK(BM_NineThousandNameInvitation)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
