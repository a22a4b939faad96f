/*
 * Checks ITSandboxOperation's recent lists, which are plist arrays in the documents folder. Adding
 * an entry removes an equal one, appends the new one at the end, then drops the oldest until the
 * bound holds. A missing or unreadable file reads as nullopt and is started afresh on the next
 * add.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Plist.h"
#include "store/ITSandboxOperation.h"
#include "support/TestApp.h"

using nlohmann::json;
using testing_support::TestApp;

namespace {

// A city entry with a label and a code derived from it.
json city(const std::string& name) { return {{"label", name}, {"value", name + "-code"}}; }

json cities(std::initializer_list<const char*> names) {
  json list = json::array();
  for (const char* n : names) list.push_back(city(n));
  return list;
}

}  // namespace

TEST(RecentList, AddingKeepsTheBoundAndMovesARepeatedEntryToTheEnd) {
  struct Case {
    const char* added;
    json expected;
  };
  // The traces start from A, B, C with bound 3. Adding D gives A, B, C, D and drops A. Adding B
  // removes the old B first, so nothing is dropped and B moves to the end.
  const Case cases[] = {
      {"D", cities({"B", "C", "D"})},
      {"B", cities({"A", "C", "B"})},
      {"A", cities({"B", "C", "A"})},
      {"C", cities({"A", "B", "C"})},
  };
  for (const auto& c : cases) {
    TestApp t;
    auto file = t.app().home().documents() / "incommonuseCity.plist";
    ASSERT_TRUE(plat::writePlist(file, cities({"A", "B", "C"})));
    ITSandboxOperation::locationCityOperationWithDictionary(city(c.added), "incommonuseCity.plist", 3);
    EXPECT_EQ(plat::readPlist(file), c.expected) << "adding " << c.added;
  }
}

TEST(RecentList, BoundOfOneHoldsExactlyTheLastEntry) {
  TestApp t;
  // With bound 1, each add leaves only itself, and the repeated B behaves the same.
  for (const char* name : {"A", "B", "B", "C"}) {
    ITSandboxOperation::locationCityOperationWithDictionary(city(name), "locationCity.plist", 1);
  }
  EXPECT_EQ(ITSandboxOperation::getarrayWithContentsOfFile("locationCity.plist"), cities({"C"}));
}

TEST(RecentList, MissingOrUnreadableFileStartsAFreshList) {
  TestApp t;
  EXPECT_EQ(ITSandboxOperation::getarrayWithContentsOfFile("selectSalon.plist"), std::nullopt);
  // Text that is not a plist reads as nullopt, just like a missing file.
  std::ofstream(t.app().home().documents() / "selectSalon.plist") << "not a plist";
  EXPECT_EQ(ITSandboxOperation::getarrayWithContentsOfFile("selectSalon.plist"), std::nullopt);

  json salon = {{"inviteId", "s1"}, {"userId", "u1"}};
  // An add over the unreadable file replaces it with a list of one, far under the bound of 999.
  ITSandboxOperation::locationCityOperationWithDictionary(salon, "selectSalon.plist", 999);
  EXPECT_EQ(ITSandboxOperation::getarrayWithContentsOfFile("selectSalon.plist"), json::array({salon}));
  EXPECT_EQ(ITSandboxOperation::getdocumentPath(), t.app().home().documents().string());
}
