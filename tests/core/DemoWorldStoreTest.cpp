// The demo world's look-up by a member: what it finds is what a look at every record in order finds (the first record
// holding the value), however the records were written: put afresh or over one, a looked-up member changed or taken
// away, values held by several records, numbers beside texts, records removed, a refused call's writes undone.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "WorldStore.h"

namespace {

using nlohmann::json;

// The first of the records whose member, as text, is the value: the look-up as a reader of every record does it.
json firstHolding(const std::vector<json>& records, const std::string& key, const std::string& value) {
  for (const json& record : records) {
    if (!record.is_object() || !record.contains(key)) continue;
    const json& member = record[key];
    if ((member.is_string() ? member.get<std::string>() : member.dump()) == value) return record;
  }
  return nullptr;
}

TEST(DemoWorldStore, ALookUpByAMemberFindsTheFirstRecordHoldingItThroughEveryKindOfWrite) {
  demo::WorldStore world;
  std::mt19937 draw(20260115);
  const auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
  // A member value: a few texts, a number that reads like one of them, or none at all.
  const auto value = [&]() -> json {
    switch (pick(6)) {
      case 0:
        return 7;
      case 1:
        return nullptr;
      default:
        return std::string("v").append(std::to_string(pick(7)));
    }
  };
  const std::vector<std::string> keys = {"id", "token", "group"};
  const std::vector<std::string> looked = {"v0", "v1", "v2", "v3", "v4", "v5", "v6", "7", "null", "", "missing"};
  const auto lookEverywhere = [&](int step) {
    for (const char* kind : {"things", "others"}) {
      const std::vector<json> records = world.records(kind);
      for (const std::string& key : keys) {
        for (const std::string& v : looked) {
          ASSERT_EQ(world.find(kind, key, v), firstHolding(records, key, v))
              << "step " << step << ": " << kind << " by " << key << " = " << v;
        }
      }
    }
  };
  for (int step = 0; step < 600; ++step) {
    const char* kind = pick(4) == 0 ? "others" : "things";
    json record = json::object();
    for (const std::string& key : keys) {
      if (pick(5) != 0) record[key] = value();
    }
    switch (pick(8)) {
      case 0:
        world.remove(kind, keys[static_cast<size_t>(pick(3))], looked[static_cast<size_t>(pick(8))]);
        break;
      case 1: {
        const json group = value();
        world.removeIf(kind, [&](const json& r) { return r.is_object() && r.value("group", json()) == group; });
        break;
      }
      case 2: {
        // A call whose last write falls outside the schema (a code of letters): every write of the call is undone.
        world.openJournal();
        world.put(kind, "id", record);
        world.put(kind, "token", json{{"id", "v1"}, {"token", value()}});
        world.remove(kind, "group", "v2");
        world.put("smsCodes", "key", json{{"key", "13900000000/REGISTERVERICODE"}, {"code", "abcdef"}});
        EXPECT_FALSE(world.closeJournal().fault.empty());
        EXPECT_TRUE(world.records("smsCodes").empty());
        break;
      }
      default:
        world.put(kind, keys[static_cast<size_t>(pick(3))], record);
    }
    lookEverywhere(step);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
