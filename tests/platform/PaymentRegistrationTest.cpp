// The registration a simulator's demo server publishes for the payment stand-ins of another simulator of the same
// user: where it goes, who may read it, and what a reader takes of it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Settings.h"
#include "platform/standins/PaymentRegistration.h"
#include "support/platform/HeldPort.h"
#include "support/platform/TestContext.h"

namespace {

namespace fs = std::filesystem;
using testing_support::fileMode;

// One registration is shared by every test: notice key, notify address and private key path, each
// compared field by field after reading back.
const plat::PaymentRegistration kRegistration{"0123abcd", "http://127.0.0.1:4242/wxpay.do", "/home/u/key.pem"};

// A runtime folder and a temp folder of the test's own, in place of the session's, for the life of the fixture.
class PaymentRegistrationTest : public ::testing::Test {
 protected:
  // The caller's environment is saved before XDG_RUNTIME_DIR and TMPDIR point at the test's own
  // folders, so every path the registration code resolves lies under root_.
  void SetUp() override {
    keep("XDG_RUNTIME_DIR", savedRuntime_);
    keep("TMPDIR", savedTemp_);
    fs::create_directories(root_ / "run");
    fs::create_directories(root_ / "tmp");
    // The runtime folder is made owner-only, because a runtime folder open to others makes the
    // code move to the temp folder, as the last case of the second test shows.
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
    ::setenv("TMPDIR", (root_ / "tmp").c_str(), 1);
  }
  // The environment is restored before the folder is removed; the error_code overload means a
  // failed removal cannot throw out of TearDown.
  void TearDown() override {
    restore("XDG_RUNTIME_DIR", savedRuntime_);
    restore("TMPDIR", savedTemp_);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // saved stays empty when the variable is unset, and restore reads that as "unset it again"
  // rather than setting it to an empty value.
  static void keep(const char* name, std::optional<std::string>& saved) {
    if (const char* value = std::getenv(name)) saved = value;
  }
  static void restore(const char* name, const std::optional<std::string>& saved) {
    if (saved) {
      ::setenv(name, saved->c_str(), 1);
    } else {
      ::unsetenv(name);
    }
  }

  // Set when the fixture is constructed, before SetUp, to a fresh temporary folder for each test.
  const fs::path root_ = testing_support::makeTempDir("payment-registration-");
  std::optional<std::string> savedRuntime_, savedTemp_;
};

TEST_F(PaymentRegistrationTest, PublishedForItsServerInAFileOfTheUsersAloneAndGoneWithIt) {
  fs::path file;
  {
    // The file exists only while this object lives; once its scope ends the file must be gone, and
    // a reader must find nothing.
    plat::PublishedPaymentRegistration published("127.0.0.1", 4242, kRegistration);
    file = published.file();
    // The name joins host and port under an "itclient" folder in the runtime folder.
    EXPECT_EQ(file, root_ / "run" / "itclient" / "payment-127.0.0.1-4242.json");
    // The folder is 0700 and the file 0600, so only the owner may read or write either.
    EXPECT_EQ(fileMode(file.parent_path()), 0700);
    EXPECT_EQ(fileMode(file), 0600);
    // The reader takes the port as text, while the publisher takes an integer.
    const auto read = plat::publishedPaymentRegistration("127.0.0.1", "4242");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->noticeKey, kRegistration.noticeKey);
    EXPECT_EQ(read->wechatNotifyUrl, kRegistration.wechatNotifyUrl);
    EXPECT_EQ(read->alipayPrivateKeyFile, kRegistration.alipayPrivateKeyFile);
    // Another server's address finds none.
    EXPECT_FALSE(plat::publishedPaymentRegistration("127.0.0.1", "4243"));
  }
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(plat::publishedPaymentRegistration("127.0.0.1", "4242"));
}

// What is not the user's alone is neither written nor read; a session's runtime folder open to others gives way to
// his own under the temp folder.
TEST_F(PaymentRegistrationTest, NothingThatIsNotTheUsersAloneIsWrittenOrRead) {
  // prepare changes the folders before publishing; published says whether a file must be written
  // and read back for host.
  struct Case {
    const char* what;
    std::function<void(const fs::path& root)> prepare;
    std::string host;
    bool published;
  };
  // The two host cases prepare nothing: a host holding ".." or a slash is refused whatever the
  // folders are.
  const Case cases[] = {
      {"the folder is a link to another",
       [](const fs::path& root) {
         fs::create_directory(root / "elsewhere");
         fs::permissions(root / "elsewhere", fs::perms::owner_all, fs::perm_options::replace);
         // The registration folder is a link to an owner-only folder; the link alone makes the
         // code refuse to write through it.
         fs::create_directory_symlink(root / "elsewhere", root / "run" / "itclient");
       },
       "127.0.0.1", false},
      {"the folder is open to others",
       [](const fs::path& root) {
         fs::create_directory(root / "run" / "itclient");
         // The folder belongs to the user but others may list it, and that is enough for a
         // refusal.
         fs::permissions(root / "run" / "itclient",
                         fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec,
                         fs::perm_options::replace);
       },
       "127.0.0.1", false},
      {"a host that is no plain name", [](const fs::path&) {}, "../127.0.0.1", false},
      {"a host with a slash", [](const fs::path&) {}, "127.0.0.1/x", false},
      {"the runtime folder is open to others",
       [](const fs::path& root) {
         // An open runtime folder does not stop publishing; the file moves under the temp folder
         // instead, as checked below.
         fs::permissions(root / "run", fs::perms::owner_all | fs::perms::others_all, fs::perm_options::replace);
       },
       "127.0.0.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::error_code ec;
    // Every case starts from the same state: no "elsewhere" folder, an empty temp folder, and an
    // owner-only runtime folder.
    fs::remove_all(root_ / "run", ec);
    fs::remove_all(root_ / "tmp", ec);
    fs::remove_all(root_ / "elsewhere", ec);
    fs::create_directories(root_ / "run");
    fs::create_directories(root_ / "tmp");
    fs::permissions(root_ / "run", fs::perms::owner_all, fs::perm_options::replace);
    c.prepare(root_);
    plat::PublishedPaymentRegistration published(c.host, 4242, kRegistration);
    // An empty path means nothing was written.
    EXPECT_EQ(!published.file().empty(), c.published);
    EXPECT_EQ(plat::publishedPaymentRegistration(c.host, "4242").has_value(), c.published);
    if (c.published) {
      // The fallback folder sits directly in the temp folder, so the file is two levels below it.
      EXPECT_EQ(published.file().parent_path().parent_path(), root_ / "tmp");
    }
    // Nothing ever lands in the linked folder, whatever the case.
    EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "payment-127.0.0.1-4242.json"));
  }
}

TEST_F(PaymentRegistrationTest, AFileOthersMayReadOrThatIsALinkIsNotRead) {
  plat::PublishedPaymentRegistration published("127.0.0.1", 4242, kRegistration);
  ASSERT_FALSE(published.file().empty());
  // Group read alone makes the reader refuse the file.
  fs::permissions(published.file(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);
  EXPECT_FALSE(plat::publishedPaymentRegistration("127.0.0.1", "4242"));

  // The owner-only mode comes back first, so that only the link explains the refusal that follows.
  fs::permissions(published.file(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  fs::rename(published.file(), root_ / "run" / "moved.json");
  // The link points at a file with the right content and mode, yet the reader still refuses it
  // because it is a link.
  fs::create_symlink(root_ / "run" / "moved.json", published.file());
  EXPECT_FALSE(plat::publishedPaymentRegistration("127.0.0.1", "4242"));
}

// Registrations that runs which ended without removing them left behind go once their servers no longer take a
// connection; those of servers that still listen stay, and so does whatever else the folder holds.
TEST_F(PaymentRegistrationTest, LeftRegistrationsOfServersThatNoLongerAnswerAreDropped) {
  using testing_support::HeldPort;
  // One port with a listener and one where nothing listens; both must be real, non-zero ports.
  const HeldPort listening(HeldPort::Kind::Listening);
  const HeldPort closed(HeldPort::Kind::Closed);
  ASSERT_NE(listening.port(), 0);
  ASSERT_NE(closed.port(), 0);
  // Only names of the form payment-<host>-<port>.json with a usable port count; 99999 is above the
  // highest port, 65535, so those files and any others are kept.
  const struct {
    std::string name;
    bool kept;
  } files[] = {
      {"payment-127.0.0.1-" + listening.portText() + ".json", true},
      {"payment-localhost-" + listening.portText() + ".json", true},
      {"payment-127.0.0.1-" + closed.portText() + ".json", false},
      {"payment-localhost-" + closed.portText() + ".json", false},
      {"payment-127.0.0.1.json", true},
      {"payment-127.0.0.1-99999.json", true},
      {"notes.txt", true},
  };
  // Only the folder of the returned path is used; true means a path came back, and the files are
  // written beside it.
  const auto folder = plat::paymentRegistrationFile("127.0.0.1", "1", true);
  ASSERT_TRUE(folder);
  for (const auto& file : files) {
    // Each file holds just "{}" and is made owner-only, since a file others may read is passed
    // over.
    std::ofstream(folder->parent_path() / file.name) << "{}";
    fs::permissions(folder->parent_path() / file.name, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
  }
  // Given five seconds; the files of the listening port stay and those of the closed port go, for
  // both host spellings.
  plat::dropUnansweredPaymentRegistrations(std::chrono::seconds(5));
  for (const auto& file : files) {
    EXPECT_EQ(fs::exists(folder->parent_path() / file.name), file.kept) << file.name;
  }
}

// A simulator may start before the one whose demo server it talks to: it reads the registration at the first payment.
TEST_F(PaymentRegistrationTest, SettingsWithoutANoticeKeyTakeTheRegistrationWhenFirstRead) {
  plat::Settings settings;
  // Called before any registration exists; the values are found once the settings are read, which
  // comes after publishing on the next line.
  plat::usePublishedPaymentRegistration(settings, "127.0.0.1", "4242");
  plat::PublishedPaymentRegistration published("127.0.0.1", 4242, kRegistration);
  EXPECT_EQ(settings.string("vendor.wechat.noticeKey"), kRegistration.noticeKey);
  EXPECT_EQ(settings.string("vendor.alipay.noticeKey"), kRegistration.noticeKey);
  EXPECT_EQ(settings.string("vendor.wechat.notifyUrl"), kRegistration.wechatNotifyUrl);
  EXPECT_EQ(settings.string("vendor.alipay.privateKeyFile"), kRegistration.alipayPrivateKeyFile);

  // Settings that name a notice key registered themselves: they take nothing.
  plat::Settings own;
  // A configured notice key makes the settings take nothing at all, so fields it did not set stay
  // empty.
  own.set("vendor.wechat.noticeKey", "configured");
  plat::usePublishedPaymentRegistration(own, "127.0.0.1", "4242");
  EXPECT_EQ(own.string("vendor.wechat.noticeKey"), "configured");
  EXPECT_EQ(own.string("vendor.alipay.noticeKey"), "");
  EXPECT_EQ(own.string("vendor.alipay.privateKeyFile"), "");
}

}  // namespace
