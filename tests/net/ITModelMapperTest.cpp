/*
 * Tests ITModelMapper, which fills ITBaseModel subclasses through each model's static table of
 * key-to-property entries, converting wire types on the way. Input can be JSON text or an already
 * parsed value. The cases pin down the conversions: numbers to text, checked integers,
 * leading-number decimals and yes-word booleans. They also cover keys shared by entries, nested
 * models and lists, inputs that leave properties unset, and writing a model back with toJson.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "net/ITBaseModel.h"
#include "net/ITBaseResultResp.h"
#include "net/ITModelTable.h"
#include "net/ITPageModel.h"
#include "net/ITVersionResponse.h"

namespace {

// A one-property model keyed "v", used to test conversion into each value type V. Its table is
// built once, as a function-local static.
template <class V>
struct Probe : ITBaseModel {
  V v{};
  static const ITModelTable& table() {
    static const auto table = ITModelTable::of<Probe>(field("v", &Probe::v));
    return table;
  }
};

template <class V>
V mapValue(const std::string& literal) {
  // An empty literal maps "{}", so the key is absent. Any other literal is wrapped, for example
  // "12.5" becomes {"v":12.5}.
  return ITModelMapper::map<Probe<V>>(literal.empty() ? "{}" : R"({"v":)" + literal + "}").v;
}

TEST(ModelMapper, NumbersGoIntoTextAsTheirDecimalText) {
  // Whole-valued decimals lose their fraction ("3.0" gives "3"), and true gives "1". Null, absent
  // keys, objects and arrays give empty text. The 20-digit value, which is above the signed 64-bit
  // range, keeps every digit.
  const std::pair<std::string, std::string> cases[] = {
      {"12", "12"},        {"-7", "-7"},
      {"12.5", "12.5"},    {"0.1", "0.1"},
      {"3.0", "3"},        {"18446744073709551615", "18446744073709551615"},
      {R"("x y")", "x y"}, {"true", "1"},
      {"null", ""},        {"", ""},
      {"{}", ""},          {"[1]", ""}};
  for (const auto& [literal, expected] : cases) EXPECT_EQ(mapValue<std::string>(literal), expected) << literal;
}

// A number from outside goes into an integer only when the integer holds it exactly; anything else is the
// property's bad value, unset.
TEST(ModelMapper, IntegersTakeOnlyTheWholeNumbersTheyHold) {
  // Text is accepted with surrounding spaces and in exponent form ("1e3" gives 1000), and a
  // whole-valued decimal like 4.0 converts. Trailing junk, fractions, hex, NaN, infinities, values
  // just past the 32-bit limits and non-scalars all give 0.
  const std::pair<std::string, int32_t> cases32[] = {
      {R"("42")", 42},
      {R"(" -17 ")", -17},
      {"-7", -7},
      {"4.0", 4},
      {R"("1e3")", 1000},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"true", 1},
      {"null", 0},
      {"", 0},
      {"2147483648", 0},
      {"1e30", 0},
      {"-1e30", 0},
      {"9223372036854775808", 0},
      {"18446744073709551615", 0},
      {"1.5", 0},
      {"3.9", 0},
      {R"("3.9")", 0},
      {R"("12abc")", 0},
      {R"(" -17abc")", 0},
      {R"("abc")", 0},
      {R"("NaN")", 0},
      {R"("inf")", 0},
      {R"("0x10")", 0},
      {R"("")", 0},
      {R"("99999999999")", 0},
      {R"("123456789012345678901234567890")", 0},
      {R"("+-5")", 0},
      {"[1]", 0},
      {"{}", 0},
  };
  for (const auto& [literal, expected] : cases32) EXPECT_EQ(mapValue<int32_t>(literal), expected) << literal;
  // 9.3e18 lies past the int64 maximum of about 9.22e18, so it gives 0 like the 1e30 cases.
  const std::pair<std::string, int64_t> cases64[] = {
      {"12345678901", 12345678901},
      {"9223372036854775807", std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
      {R"("-9223372036854775808")", std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", 0},
      {R"("9223372036854775808")", 0},
      {"9.3e18", 0},
      {"1e30", 0},
      {"-1e30", 0},
      {"1.5", 0},
      {R"("12345678901x")", 0},
  };
  for (const auto& [literal, expected] : cases64) EXPECT_EQ(mapValue<int64_t>(literal), expected) << literal;
  // The paging block of a list reply, as a page reads it.
  const auto page =
      ITModelMapper::map<ITPageModel>(R"({"pageNo":1e30,"totalSize":"12abc","pageSize":2.5,"startNum":-3})");
  // pageNo 1e30 overflows, "12abc" has junk after the digits and 2.5 is not whole, so all three
  // stay 0. The negative startNum -3 is kept.
  EXPECT_EQ(page.pageNo, 0);
  EXPECT_EQ(page.totalSize, 0);
  EXPECT_EQ(page.pageSize, 0);
  EXPECT_EQ(page.startNum, -3);
}

TEST(ModelMapper, TextGoesIntoDecimalsByItsLeadingNumber) {
  // Unlike the integers, decimals read the leading number and ignore what follows, so "1e3x" gives
  // 1000. Text with no leading number gives 0.
  const std::pair<std::string, double> cases[] = {{R"("12.50")", 12.5}, {R"("1e3x")", 1000}, {R"("x1")", 0}, {"7", 7},
                                                  {"-0.25", -0.25},     {"null", 0}};
  for (const auto& [literal, expected] : cases) EXPECT_DOUBLE_EQ(mapValue<double>(literal), expected) << literal;
  EXPECT_FLOAT_EQ(mapValue<float>(R"("2.5")"), 2.5f);
}

TEST(ModelMapper, BooleansTakeTheYesWordsAndNonZeroNumerals) {
  // Text is true for the yes words in any case and for integer numerals other than zero. Signs,
  // spaces and leading zeros are allowed, so " +0012" is true. The text "0.5" is false, while the
  // number 0.5 is true.
  const std::pair<std::string, bool> cases[] = {
      {"true", true},     {"false", false},    {R"("true")", true}, {R"("TRUE")", true}, {R"("yes")", true},
      {R"("YES")", true}, {R"("Yes")", true},  {R"("1")", true},    {R"("2")", true},    {R"(" +0012")", true},
      {R"("-1")", true},  {R"("0")", false},   {R"("00")", false},  {R"("no")", false},  {R"("false")", false},
      {R"("")", false},   {R"("0.5")", false}, {"1", true},         {"0", false},        {"2", true},
      {"0.5", true},      {"null", false},     {"", false}};
  for (const auto& [literal, expected] : cases) EXPECT_EQ(mapValue<bool>(literal), expected) << literal;
}

struct Item : ITBaseModel {
  std::string name;
  int32_t count = 0;
  static const ITModelTable& table() {
    static const auto table = ITModelTable::of<Item>(field("name", &Item::name), field("count", &Item::count));
    return table;
  }
};

struct Record : ITBaseModel {
  std::string idText;
  int64_t idNumber = 0;
  Item item;
  std::vector<Item> items;
  std::vector<std::string> words;
  ITJsonList raw;
  std::optional<std::string> note;
  static const ITModelTable& table() {
    using T = Record;
    // Two entries share the key "id", so one value fills both the text and the integer property.
    static const auto table = ITModelTable::of<T>(
        field("id", &T::idText), field("id", &T::idNumber), field("item", &T::item), field("items", &T::items),
        field("words", &T::words), field("raw", &T::raw), field("note", &T::note));
    return table;
  }
};

TEST(ModelMapper, OneKeyFillsEveryPropertyNamedByIt) {
  auto r = ITModelMapper::map<Record>(R"({"id":"9007"})");
  EXPECT_EQ(r.idText, "9007");
  EXPECT_EQ(r.idNumber, 9007);
}

// Two keys for one property (an old and a new wire name): the later entry of the table wins when both come, in
// whichever order the keys sort.
struct Renamed : ITBaseModel {
  std::string name;
  std::string city;
  static const ITModelTable& table() {
    using T = Renamed;
    static const auto table =
        ITModelTable::of<T>(field("zname", &T::name), field("city", &T::city), field("aname", &T::name));
    return table;
  }
};

TEST(ModelMapper, OfTwoKeysForOnePropertyTheLaterEntryWins) {
  auto r = ITModelMapper::map<Renamed>(R"({"aname":"new","zname":"old","city":"x"})");
  EXPECT_EQ(r.name, "new");
  EXPECT_EQ(r.city, "x");
  EXPECT_EQ(ITModelMapper::map<Renamed>(R"({"zname":"old"})").name, "old");
}

// A reply mapped from its text (the parsed document handed over, its texts moved into the model) and from a parsed
// value kept by the caller give the same model, and the kept value is left whole; objects narrower and far wider
// than the table, keys shared by two entries and nested lists included.
TEST(ModelMapper, AHandedOverDocumentAndAKeptValueMapAlike) {
  // The 40 filler keys k0 to k39 make the object far wider than the table, and none of them
  // matches an entry.
  std::string wide = R"({"id":"9007","item":{"name":"a long name well past the short form","count":"3"},)";
  for (int i = 0; i < 40; ++i) wide += "\"k" + std::to_string(i) + "\":\"v\",";
  wide += R"("items":[{"name":"b"},{"name":"another long name past the short form"}],"words":["x",5],"note":"n"})";
  for (const std::string& text : {wide, std::string(R"({"note":"only","id":12})"), std::string("{}")}) {
    SCOPED_TRACE(text);
    const auto kept = nlohmann::json::parse(text);
    auto fromText = ITModelMapper::map<Record>(text);
    auto fromKept = ITModelMapper::map<Record>(kept);
    // The two models are compared through toJson. The kept value must still equal a fresh parse
    // after mapping.
    EXPECT_EQ(ITModelMapper::toJson(fromText), ITModelMapper::toJson(fromKept));
    EXPECT_EQ(kept, nlohmann::json::parse(text));
  }
  auto r = ITModelMapper::map<Record>(wide);
  EXPECT_EQ(r.idText, "9007");
  EXPECT_EQ(r.idNumber, 9007);
  EXPECT_EQ(r.item.name, "a long name well past the short form");
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[1].name, "another long name past the short form");
  // The number 5 in the words array is turned into the text "5".
  EXPECT_EQ(r.words, (std::vector<std::string>{"x", "5"}));
}

TEST(ModelMapper, NestedObjectsAndElementClassArraysBecomeModels) {
  auto r = ITModelMapper::map<Record>(
      R"({"item":{"name":"a","count":"3"},"items":[{"name":"b"},7,{"count":2}],"words":["x",5,null],"raw":[1,"two",{"3":null}]})");
  EXPECT_EQ(r.item.name, "a");
  EXPECT_EQ(r.item.count, 3);
  ASSERT_EQ(r.items.size(), 2u);
  EXPECT_EQ(r.items[0].name, "b");
  EXPECT_EQ(r.items[1].count, 2);
  EXPECT_EQ(r.words, (std::vector<std::string>{"x", "5"}));
  EXPECT_EQ(r.raw.size(), 3u);
  EXPECT_EQ(r.raw.toJson()[1], "two");
}

TEST(ModelMapper, NullAndMissingKeysLeavePropertiesUnset) {
  // Null, missing and wrong-kind values all leave the defaults, such as text where an object
  // belongs or an object where a list belongs.
  for (std::string text : {R"({"item":null,"items":null,"raw":null,"note":null,"id":null})", "{}",
                           R"({"item":"text","items":{"name":"x"},"raw":"x"})"}) {
    auto r = ITModelMapper::map<Record>(text);
    EXPECT_EQ(r.item.name, "") << text;
    EXPECT_TRUE(r.items.empty()) << text;
    EXPECT_TRUE(r.raw.isUnset()) << text;
    EXPECT_FALSE(r.note.has_value()) << text;
    EXPECT_EQ(r.idNumber, 0) << text;
  }
  // An explicit empty string engages the optional, unlike null, which leaves it empty.
  EXPECT_EQ(ITModelMapper::map<Record>(R"({"note":""})").note, std::optional<std::string>(""));
}

TEST(ModelMapper, TextThatIsNoObjectGivesAnAllUnsetModel) {
  // None of these bodies parses to an object: empty text, HTML, a bare string, an array, a number,
  // truncated JSON and the last one. Each must give empty code, msg and result.
  for (std::string text : {"", "<html>error</html>", R"("SUCCESS")", R"([{"code":"SUCCESS"}])", "42",
                           "{\"code\":", "{\"code\":\"\xff\"}"}) {
    auto reply = ITModelMapper::map<ITBaseResultResp>(text);
    EXPECT_EQ(reply.code, "") << text;
    EXPECT_EQ(reply.msg, "") << text;
    EXPECT_EQ(reply.result, "") << text;
  }
}

TEST(ModelMapper, KeyRenamesAndInheritedTablesMapTheEnvelope) {
  auto reply = ITModelMapper::map<ITVersionResponse>(
      R"({"code":"SUCCESS","msg":"ok","result":{"appName":"it","appType":"ios","updateType":"1","version":"12","remark":"new","id":77}})");
  EXPECT_EQ(reply.code, "SUCCESS");
  EXPECT_EQ(reply.msg, "ok");
  EXPECT_EQ(reply.result.appName, "it");
  EXPECT_EQ(reply.result.appType, "ios");
  EXPECT_TRUE(reply.result.updateType);
  EXPECT_EQ(reply.result.version, 12);
  EXPECT_EQ(reply.result.remark, "new");
  EXPECT_EQ(reply.result.versionId, "77");
}

TEST(ModelMapper, MapsFromAnAlreadyParsedValue) {
  // A parsed value goes through the same conversions as text, so "41" still becomes the integer
  // totalSize.
  auto json = nlohmann::json::parse(R"({"pageNo":2,"totalSize":"41","pageSize":20,"startNum":20})");
  auto page = ITModelMapper::map<ITPageModel>(json);
  EXPECT_EQ(page.pageNo, 2);
  EXPECT_EQ(page.totalSize, 41);
  EXPECT_EQ(page.startNum, 20);
}

TEST(ModelMapper, WritesModelsBackToJsonThatMapsToTheSameValues) {
  Record r;
  r.idText = "12";
  r.idNumber = 12;
  r.item.name = "a";
  r.item.count = 3;
  r.items.emplace_back().name = "b";
  r.words = {"x"};
  r.raw = ITJsonList(R"([1,"two"])");
  auto json = ITModelMapper::toJson(r);
  EXPECT_EQ(json["id"], "12");  // the first property named by a key is written
  EXPECT_EQ(json["item"]["count"], 3);
  // An unset optional is left out of the output rather than written as null.
  EXPECT_FALSE(json.contains("note"));
  // Mapping the written text again restores the values, raw list included.
  auto back = ITModelMapper::map<Record>(ITModelMapper::toJsonText(r));
  EXPECT_EQ(back.idNumber, 12);
  EXPECT_EQ(back.item.name, "a");
  ASSERT_EQ(back.items.size(), 1u);
  EXPECT_EQ(back.items[0].name, "b");
  EXPECT_EQ(back.words, r.words);
  EXPECT_EQ(back.raw, r.raw);
}

TEST(ModelMapper, ObjectOrNilForKeySkipsMissingAndNullValues) {
  auto dict = nlohmann::json::parse(R"({"a":1,"b":null})");
  ITBaseModel model;
  ASSERT_NE(model.objectOrNilForKey("a", dict), nullptr);
  EXPECT_EQ(*model.objectOrNilForKey("a", dict), 1);
  // A key present with a null value counts as missing.
  EXPECT_EQ(model.objectOrNilForKey("b", dict), nullptr);
  EXPECT_EQ(model.objectOrNilForKey("c", dict), nullptr);
  // A value that is not an object gives nullptr even when it is a container.
  EXPECT_EQ(model.objectOrNilForKey("a", nlohmann::json::array()), nullptr);
}

}  // namespace
