/*
 * Checks the foundation services that the app code runs on: dispatch queues and a thread pool
 * driven by a context's main loop, the notification center, persisted defaults, lenient
 * text-to-number readings, log masking, property lists, bundles, strings tables, the app home, the
 * crypto loader, lazily supplied settings and UUIDs. Tests that need the loop create a TestContext
 * and call runUntilIdle to drain queued work before checking results. File tests work in a fresh
 * temporary directory and remove it at the end. The tables of cases spell out each edge case with
 * its expected value.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Plist.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Strings.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"
#include "support/platform/TestContext.h"

using namespace std::chrono_literals;
using testing_support::TestContext;

TEST(SerialQueue, RunsBlocksInOrderAndSyncFromInsideDoesNotDeadlock) {
  TestContext t;
  plat::SerialQueue queue(t.app().mainLoop());
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) queue.async([&, i] { order.push_back(i); });
  // The outer sync waits behind the five queued blocks. A sync issued from a block already running
  // on the same queue must run at once rather than wait for itself, so 99 comes last and the call
  // returns.
  queue.sync([&] { queue.sync([&] { order.push_back(99); }); });
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 99}));
}

TEST(ThreadPool, StartsWorkersOnlyAsWorkArrivesAndNoMoreThanItsSize) {
  TestContext t;
  plat::ThreadPool pool(t.app().mainLoop(), 3);
  EXPECT_EQ(pool.threadCount(), 0u);

  // Tasks one after another find the one idle worker.
  int ran = 0;
  for (int i = 0; i < 3; ++i) {
    pool.post([&] { ++ran; });
    // Draining the loop after each post lets the task finish, so the next post finds that worker
    // idle and starts no second thread.
    t.runUntilIdle();
  }
  EXPECT_EQ(ran, 3);
  EXPECT_EQ(pool.threadCount(), 1u);

  // Tasks that wait for each other need a worker each, up to the size; the rest queue.
  std::mutex m;
  std::condition_variable cv;
  int started = 0;
  bool release = false;
  // Each task counts itself in and then holds its worker until release is set, so no worker frees
  // up for the queued tasks.
  auto blocking = [&] {
    std::unique_lock lock(m);
    ++started;
    cv.notify_all();
    cv.wait(lock, [&] { return release; });
  };
  for (int i = 0; i < 5; ++i) pool.post(blocking);
  {
    std::unique_lock lock(m);
    // Only three of the five start, the pool's size; the other two wait in its queue.
    cv.wait(lock, [&] { return started == 3; });
  }
  EXPECT_EQ(pool.threadCount(), 3u);
  {
    std::lock_guard lock(m);
    // release is set under the mutex so a waiter cannot test the predicate and miss the change;
    // the notify follows once the lock is dropped.
    release = true;
  }
  cv.notify_all();
  t.runUntilIdle();
  EXPECT_EQ(started, 5);
  // Once released, the two queued tasks run on the existing workers, and the count stays at the
  // size.
  EXPECT_EQ(pool.threadCount(), 3u);
}

TEST(NotificationCenter, DeliversUserInfoAndSkipsObserversRemovedDuringThePost) {
  TestContext t;
  auto& center = t.app().notificationCenter();
  int first = 0, second = 0;
  std::string seen;
  // Observers are keyed by an owner address; these ints only supply two distinct addresses.
  int ownerA = 0, ownerB = 0;
  center.addObserver(&ownerA, "ping", [&](const plat::Notification& n) {
    ++first;
    seen = n.info().value("k", "");
    // Removing ownerB inside the first callback stops delivery to it for this same post, so second
    // stays 0.
    center.removeObserver(&ownerB);
  });
  center.addObserver(&ownerB, "ping", [&](const plat::Notification&) { ++second; });
  center.post("ping", nlohmann::json{{"k", "v"}});
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(seen, "v");
  center.removeObserver(&ownerA);
  center.post("ping");
  EXPECT_EQ(first, 1);
}

TEST(UserDefaults, ValuesSurviveANewContextAfterSynchronize) {
  auto home = testing_support::makeTempDir("itdefaults-");
  auto file = home / "defaults.plist";
  {
    plat::UserDefaults d(file);
    d.setString("s", "文本");
    d.setInteger("n", -42);
    d.setBool("b", true);
    d.setDouble("x", 1.5);
    d.setObject("list", nlohmann::json::array({"a", "b"}));
    // synchronize returns true, and the block's end destroys this object before the file is
    // checked.
    EXPECT_TRUE(d.synchronize());
  }
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // The file is readable and writable by its owner only.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  plat::UserDefaults d(file);
  EXPECT_EQ(d.stringForKey("s"), "文本");
  EXPECT_EQ(d.integerForKey("n"), -42);
  EXPECT_TRUE(d.boolForKey("b"));
  EXPECT_DOUBLE_EQ(d.doubleForKey("x"), 1.5);
  EXPECT_EQ(d.objectForKey("list"), nlohmann::json::array({"a", "b"}));
  // A missing key reads as empty text, and the integer under n reads back as its decimal text.
  EXPECT_EQ(d.stringForKey("missing"), "");
  EXPECT_EQ(d.stringForKey("n"), "-42");
  std::filesystem::remove_all(home);
}

TEST(UserDefaults, SynchronizeWritesOnceTheLoopRunsAndTheContextsEndWritesTheRest) {
  auto home = testing_support::makeTempDir("itdefaults-");
  auto file = home / "defaults.plist";
  {
    TestContext t;
    // Given a main loop, synchronize only queues the write, and the loop performs it later.
    plat::UserDefaults d(file, &t.app().mainLoop());
    d.setString("first", "1");
    EXPECT_TRUE(d.synchronize());
    d.setString("second", "2");
    EXPECT_TRUE(d.synchronize());
    // Asked twice, written not yet: the loop has not run.
    EXPECT_FALSE(std::filesystem::exists(file));
    t.runUntilIdle();
    auto written = plat::readPlist(file);
    ASSERT_TRUE(written);
    // Once the loop has run, the file holds both keys from the two requests.
    EXPECT_EQ(*written, (nlohmann::json{{"first", "1"}, {"second", "2"}}));

    // A change never synchronized, and one whose write is still queued, are written when the object goes.
    d.setString("third", "3");
    EXPECT_TRUE(d.synchronize());
    d.removeObjectForKey("first");
  }
  plat::UserDefaults back(file);
  // The removal made after the last synchronize still reaches disk, so the state written is the
  // latest, not the one at the queued request.
  EXPECT_FALSE(back.hasKey("first"));
  EXPECT_EQ(back.stringForKey("second"), "2");
  EXPECT_EQ(back.stringForKey("third"), "3");
  std::filesystem::remove_all(home);
}

TEST(TextValue, LenientReadingsTable) {
  // Each row gives a text with its int, double and bool readings. Numbers come from the leading
  // part after spaces and a sign. The int stops at a point or exponent and clamps to the 32-bit
  // range, while the double reads both. Hex is not read. YES, yes and true are true although their
  // numbers are 0, and 000 and no are false.
  struct Case {
    const char* text;
    int32_t i;
    double d;
    bool b;
  } cases[] = {
      {"42", 42, 42, true},
      {"  -7abc", -7, -7, true},
      {"abc", 0, 0, false},
      {"", 0, 0, false},
      {"3.75", 3, 3.75, true},
      {"YES", 0, 0, true},
      {"yes", 0, 0, true},
      {"true", 0, 0, true},
      {"no", 0, 0, false},
      {"000", 0, 0, false},
      {"  +0012", 12, 12, true},
      {"99999999999", INT32_MAX, 99999999999.0, true},
      {"-99999999999", INT32_MIN, -99999999999.0, true},
      {"1e3", 1, 1000, true},
      {"0x1A", 0, 0, false},
      {"-0y", 0, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::textIntValue(c.text), c.i) << c.text;
    EXPECT_DOUBLE_EQ(plat::textDoubleValue(c.text), c.d) << c.text;
    EXPECT_EQ(plat::textBoolValue(c.text), c.b) << c.text;
  }
}

// A number read as a whole whatever follows it: its leading digits, 0 without any, and a number past the range its
// nearest end, never an overflow.
TEST(TextValue, LeadingWholeNumberStopsAtTheFirstOtherCharacterAndClamps) {
  struct Case {
    const char* text;
    int32_t i;
    int64_t ll;
  } cases[] = {
      {"600x", 600, 600},
      {"600", 600, 600},
      {"-5", -5, -5},
      {"+5", 5, 5},
      {"1.5", 1, 1},
      {"0.5", 0, 0},
      {"-0.5", 0, 0},
      {"", 0, 0},
      {"x", 0, 0},
      {"-", 0, 0},
      {"+-5", 0, 0},
      {"x5", 0, 0},
      {" \t 42_7", 42, 42},
      {"2147483647", INT32_MAX, 2147483647},
      {"2147483648", INT32_MAX, 2147483648},
      {"-2147483648", INT32_MIN, -2147483648LL},
      {"-2147483649", INT32_MIN, -2147483649LL},
      {"9223372036854775807", INT32_MAX, INT64_MAX},
      {"9223372036854775808", INT32_MAX, INT64_MAX},
      {"-9223372036854775808", INT32_MIN, INT64_MIN},
      {"99999999999999999999999", INT32_MAX, INT64_MAX},
      {"-99999999999999999999999x", INT32_MIN, INT64_MIN},
      {"00000000000000000000000000012", 12, 12},
  };
  // The same text clamps at the 32-bit ends for the int and at the 64-bit ends for the long long;
  // 2147483648 gives INT32_MAX and its exact value. The 29-digit row still gives 12, so leading
  // zeros do not push it out of range. A second sign, as in +-5, reads as 0.
  for (const auto& c : cases) {
    EXPECT_EQ(plat::textIntValue(c.text), c.i) << c.text;
    EXPECT_EQ(plat::textLongLongValue(c.text), c.ll) << c.text;
  }
}

TEST(Log, MasksSecretValuesInEveryFormTheyAppearIn) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {R"({"mobile":"13800138000","password":"s3cr\"et"})", R"({"mobile":"13800138000","password":"***"})"},
      {R"({"veriCode": 123456, "x":1})", R"({"veriCode": ***, "x":1})"},
      {"params=%7B%22password%22%3A%22abc%22%2C%22m%22%3A%221%22%7D",
       "params=%7B%22password%22%3A%22***%22%2C%22m%22%3A%221%22%7D"},
      {"a=1&token=xyz&b=2", "a=1&token=***&b=2"},
      {R"({"result":{"token":"T-1","userId":"9"}})", R"({"result":{"token":"***","userId":"9"}})"},
      {R"({"passwordHint":"keep"})", R"({"passwordHint":"keep"})"},
      {"the password is fine", "the password is fine"},
  };
  // Secret values are masked in JSON strings and bare numbers, URL-encoded JSON, query parameters
  // and nested objects. Only the value is replaced, and the escaped quote inside the password goes
  // with it. A key that merely begins with a secret name, and the word in free text, stay as they
  // are.
  for (const auto& c : cases) EXPECT_EQ(plat::maskSecrets(c.in), c.out) << c.in;
}

TEST(Log, WritesTheOneFormWithTheFunctionName) {
  TestContext t;
  plat::log("doThing", "hello");
  // The entry is the function name on its own line, the message after -log:, then a rule of 48
  // dashes.
  EXPECT_NE(t.logText().find(std::string("\ndoThing\n-log:hello\n").append(48, '-')), std::string::npos);
}

TEST(Plist, RoundTripsNestedValues) {
  auto dir = testing_support::makeTempDir("itplist-");
  nlohmann::json v = {
      {"list", {{{"label", "深圳"}, {"value", "440300"}}}}, {"n", 7}, {"neg", -3}, {"f", true}, {"r", 2.5}};
  ASSERT_TRUE(plat::writePlist(dir / "a.plist", v));
  auto back = plat::readPlist(dir / "a.plist");
  ASSERT_TRUE(back.has_value());
  // Nested arrays of objects, non-ASCII text, negative integers, booleans and reals all come back
  // equal.
  EXPECT_EQ(*back, v);
  // A missing file gives an empty optional, not an empty value.
  EXPECT_FALSE(plat::readPlist(dir / "missing.plist").has_value());
  std::filesystem::remove_all(dir);
}

// Resources are found by name in any folder of the bundle, through a link to a file too; a linked folder is not
// entered, so a link cannot pull files from outside the bundle in.
TEST(Bundle, FindsFilesInNestedFoldersAndReadsItsInfo) {
  auto dir = testing_support::makeTempDir("itbundle-");
  auto outside = testing_support::makeTempDir("itoutside-");
  std::filesystem::create_directories(dir / "images" / "tabs");
  std::ofstream(dir / "images" / "tabs" / "home@2x.png") << "png";
  std::ofstream(dir / "top.db") << "db";
  std::ofstream(outside / "far.plist") << "far";
  std::filesystem::create_symlink(outside / "far.plist", dir / "near.plist");
  std::filesystem::create_directory_symlink(outside, dir / "linked");
  ASSERT_TRUE(plat::writePlist(dir / "Info.plist", {{"CFBundleIdentifier", "com.example.it"}, {"n", 3}}));

  plat::Bundle bundle(dir);
  // Name and extension are joined and looked up in nested folders, and the result is the full path
  // under the bundle.
  EXPECT_EQ(bundle.pathForResource("home@2x", "png"), dir / "images" / "tabs" / "home@2x.png");
  // An empty extension takes the name as given.
  EXPECT_EQ(bundle.pathForResource("top.db", ""), dir / "top.db");
  EXPECT_EQ(bundle.pathForResource("near", "plist"), dir / "near.plist");
  EXPECT_EQ(bundle.pathForResource("far", "plist"), std::nullopt);
  // A folder name is not a resource.
  EXPECT_EQ(bundle.pathForResource("tabs", ""), std::nullopt);
  EXPECT_EQ(bundle.bundleIdentifier(), "com.example.it");
  // infoString gives empty text for a numeric Info value.
  EXPECT_EQ(bundle.infoString("n"), "");
  // A bundle without Info.plist falls back to the identifier itclient.
  EXPECT_EQ(plat::Bundle(dir / "missing").bundleIdentifier(), "itclient");
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(outside);
}

TEST(StringsTable, ParsesEntriesAndShowsMissingKeysAsThemselves) {
  // The parser skips block and line comments, needs no spaces around =, and unescapes \" and \n in
  // values.
  auto entries = plat::StringsTable::parse("/* c */\n\"a\" = \"甲\";\n// line\n\"b\"=\"say \\\"hi\\\"\\n\";");
  EXPECT_EQ(entries["a"], "甲");
  EXPECT_EQ(entries["b"], "say \"hi\"\n");
  TestContext t;
  // A key with no entry comes back as the key itself.
  EXPECT_EQ(plat::localized("no_such_key"), "no_such_key");
}

TEST(AppHome, FoldersAreOwnerOnlyAndPlainComponentsAreChecked) {
  TestContext t;
  struct stat st {};
  ASSERT_EQ(::stat(t.app().home().documents().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A plain component is non-empty, not . or .., and holds no forward or back slash. Names that
  // merely begin with dots pass, and so do non-ASCII names.
  for (const char* bad : {"", ".", "..", "a/b", "..\\x", "../x"}) EXPECT_FALSE(plat::isPlainPathComponent(bad)) << bad;
  for (const char* good : {"123", "a.b", "..a", "用户"}) EXPECT_TRUE(plat::isPlainPathComponent(good)) << good;
}

TEST(Crypto, LoadsOnFirstUseAndDigestsKnownTexts) {
  ASSERT_NE(plat::cryptoLibrary(), nullptr);
  // The library loads once; later calls return the same handle.
  EXPECT_EQ(plat::cryptoLibrary(), plat::cryptoLibrary());
  // A zero byte inside is digested, not taken for the end of the text.
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(plat::sha256Hex(text), digest) << text;
}

// A value known only later (a starting server's address) is asked for once, by the first read of one of its keys;
// the other keys never wait, a key it leaves out keeps its value, and a value set meanwhile stands.
TEST(Settings, ValuesKnownLaterAreSuppliedOnceOnTheFirstRead) {
  plat::Settings settings;
  settings.set("server.host", "configured.invalid");
  settings.set("server.port", "8080");
  std::atomic<int> asked{0};
  std::mutex gate;
  // Holding gate makes the supplier block inside once it is called, which leaves time to read
  // other keys while it runs.
  std::unique_lock held(gate);
  settings.setLater({"server.host", "server.port", "server.webPort", "timeZone"}, [&] {
    ++asked;
    std::lock_guard wait(gate);
    return std::map<std::string, std::string>{
        {"server.host", "127.0.0.1"}, {"server.port", "40000"}, {"unasked", "x"}, {"timeZone", "UTC"}};
  });
  // Set after setLater, this value stands even though the supplier also returns timeZone.
  settings.set("timeZone", "Asia/Shanghai");
  std::string readerHost;
  std::thread first([&] { readerHost = settings.string("server.host"); });
  while (asked.load() == 0) std::this_thread::yield();
  std::string secondPort;
  // A second reader of another listed key waits for the same pending supply instead of asking
  // again.
  std::thread second([&] { secondPort = settings.string("server.port"); });
  // While the supplier runs, keys it does not give are read at once.
  EXPECT_EQ(settings.string("service.hotline", "none"), "none");
  EXPECT_EQ(settings.string("timeZone"), "Asia/Shanghai");
  held.unlock();
  first.join();
  second.join();
  EXPECT_EQ(readerHost, "127.0.0.1");
  EXPECT_EQ(secondPort, "40000");
  EXPECT_EQ(settings.string("server.webPort", "8888"), "8888");
  // A key the supplier returns but setLater did not list is dropped, and server.webPort, listed
  // but not returned, keeps no value.
  EXPECT_EQ(settings.string("unasked", "none"), "none");
  EXPECT_EQ(settings.string("timeZone"), "Asia/Shanghai");
  EXPECT_EQ(asked.load(), 1);
}

TEST(Settings, ASupplierThatFailsLeavesTheValuesThatWere) {
  plat::Settings settings;
  settings.set("server.host", "configured.invalid");
  // A supplier that throws leaves the earlier value, on the first read and on the next.
  settings.setLater({"server.host"}, []() -> std::map<std::string, std::string> { throw std::runtime_error("down"); });
  EXPECT_EQ(settings.string("server.host"), "configured.invalid");
  EXPECT_EQ(settings.string("server.host"), "configured.invalid");
}

TEST(Uuid, IsVersionFourInUpperCase) {
  std::string u = plat::makeUuid();
  ASSERT_EQ(u.size(), 36u);
  // Position 14 holds the version digit in the 8-4-4-4-12 layout.
  EXPECT_EQ(u[14], '4');
  EXPECT_NE(u, plat::makeUuid());
  for (char c : u) EXPECT_TRUE(c == '-' || std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'));
}
