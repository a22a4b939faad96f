#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/BuildPaths.h"
#include "support/ClosedPort.h"
#include "support/ItclientRun.h"
#include "support/TestApp.h"

using testing_support::ItclientRun;
using testing_support::runItclient;
using testing_support::runItclientScript;

namespace {

const std::string kItclient = std::string(IT_BINARY_DIR) + "/src/itclient";

// What a shell command printed on its standard output.
std::string outputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

// The dynamic loader's account (LD_DEBUG=files) of a run that quits at once, with these variables set.
std::string loaderAccount(const std::string& variables, const std::string& arguments) {
  auto dir = testing_support::makeTempDir("itclient-loaded-");
  std::string account =
      outputOf("cd '" + dir.string() + "' && echo quit | env -u IT_SERVER_HOST " + variables + " LD_DEBUG=files '" +
               kItclient + "' --home '" + (dir / "home").string() + "' " + arguments + " --script - 2>&1 >/dev/null");
  std::filesystem::remove_all(dir);
  return account;
}

// A first screen needs neither the demo server's HTTP, TLS and compression libraries nor libcrypto: none of them is
// mapped before main.
TEST(ItclientStart, NoServerOrCryptoLibraryIsMappedBeforeMain) {
  std::string mapped = outputOf("env LD_TRACE_LOADED_OBJECTS=1 '" + kItclient + "'");
  ASSERT_NE(mapped.find("libc.so"), std::string::npos) << mapped;
  for (const char* library : {"libmicrohttpd", "libgnutls", "libssl", "libcrypto", "libbrotli", "libcurl"}) {
    EXPECT_EQ(mapped.find(library), std::string::npos) << library << "\n" << mapped;
  }
}

// The embedded demo server's module is loaded only when no server is configured.
TEST(ItclientStart, TheDemoModuleIsLoadedOnlyWithoutAConfiguredServer) {
  const std::string closed = std::to_string(testing_support::closedPort());
  std::string embedded = loaderAccount("", "");
  EXPECT_NE(embedded.find("libitdemo"), std::string::npos) << embedded;
  EXPECT_NE(embedded.find("(the embedded demo server)"), std::string::npos) << embedded;
  std::string named = loaderAccount("", "--server 127.0.0.1:" + closed);
  EXPECT_EQ(named.find("libitdemo"), std::string::npos) << named;
  EXPECT_NE(named.find("itclient: server http://127.0.0.1:" + closed), std::string::npos) << named;
  std::string configured = loaderAccount("IT_SERVER_HOST=127.0.0.1 IT_SERVER_PORT=" + closed, "");
  EXPECT_EQ(configured.find("libitdemo"), std::string::npos) << configured;
  EXPECT_NE(configured.find("itclient: server http://127.0.0.1:" + closed), std::string::npos) << configured;
}

// Whatever would make the run fail later without a word of why is refused at start, named, with exit 2: an
// argument, a server the environment names as --server would not take it, an app home or a folder in it that cannot
// be written.
TEST(ItclientStart, BadStartArgumentsAreRefusedAndNamed) {
  auto dir = testing_support::makeTempDir("itclient-args-");
  std::ofstream(dir / "plain-file") << "x";
  // Homes whose top folder is writable but not a folder the app writes in it.
  for (const char* folder : {"Documents", "Library", "tmp"}) {
    std::filesystem::create_directories(dir / folder);
    std::ofstream(dir / folder / folder) << "x";
  }
  struct Case {
    std::string environment;
    std::string arguments;
    std::string named;
  };
  std::vector<Case> cases = {
      {"", "--frobnicate", "itclient: unknown option --frobnicate\n"},
      {"", "--server localhost", "itclient: --server localhost is not HOST:PORT\n"},
      {"", "--server 127.0.0.1:http", "itclient: --server 127.0.0.1:http is not HOST:PORT\n"},
      {"", "--script '" + dir.string() + "'",
       "itclient: cannot read the script " + dir.string() + ": it is a folder\n"},
      {"", "--script '" + (dir / "missing").string() + "'",
       "itclient: cannot read the script " + (dir / "missing").string() + "\n"},
      {"", "--home '" + (dir / "plain-file" / "home").string() + "'",
       "itclient: the app home " + (dir / "plain-file" / "home").string() + " cannot be written: "},
      {"IT_SERVER_HOST=127.0.0.1:8080", "",
       "itclient: IT_SERVER_HOST 127.0.0.1:8080 is not a host (a port goes in IT_SERVER_PORT)\n"},
      {"IT_SERVER_HOST=http://example.invalid", "",
       "itclient: IT_SERVER_HOST http://example.invalid is not a host (a port goes in IT_SERVER_PORT)\n"},
      {"IT_SERVER_HOST=", "", "itclient: IT_SERVER_HOST  is not a host (a port goes in IT_SERVER_PORT)\n"},
      {"IT_SERVER_HOST=127.0.0.1 IT_SERVER_PORT=http", "", "itclient: IT_SERVER_PORT http is not a port\n"},
      {"IT_SERVER_HOST=127.0.0.1 IT_SERVER_PORT=65536", "", "itclient: IT_SERVER_PORT 65536 is not a port\n"},
  };
  for (const char* folder : {"Documents", "Library", "tmp"}) {
    const auto home = dir / folder;
    cases.push_back({"", "--home '" + home.string() + "'",
                     "itclient: the app home " + home.string() + " cannot be written: " + (home / folder).string() +
                         ": not a folder\n"});
  }
  // Without the right to write, which binds everyone but root.
  if (::geteuid() != 0) {
    const auto home = dir / "locked";
    std::filesystem::create_directories(home / "tmp");
    std::filesystem::permissions(home / "tmp", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::replace);
    cases.push_back({"", "--home '" + home.string() + "'",
                     "itclient: the app home " + home.string() + " cannot be written: " + (home / "tmp").string() +
                         ": cannot write in it\n"});
  }
  for (const auto& c : cases) {
    ItclientRun run = runItclient(c.arguments, "quit\n", {}, c.environment);
    EXPECT_EQ(run.exitCode, 2) << c.environment << " " << c.arguments << "\n" << run.errors;
    EXPECT_EQ(run.errors.rfind(c.named, 0), 0u) << c.environment << " " << c.arguments << "\n" << run.errors;
    EXPECT_EQ(run.output, "") << c.environment << " " << c.arguments;
  }
  std::error_code ec;
  std::filesystem::permissions(dir / "locked" / "tmp", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace, ec);
  std::filesystem::remove_all(dir);
}

// A second simulator on a home in use is refused before its demo server starts, which would empty the uploads the
// first one's serves from that home, and before it shares the first one's login store; once the first has ended, the
// home serves the next run, whatever lock the first left in it.
TEST(ItclientStart, ASecondSimulatorOnAHomeInUseIsRefused) {
  std::filesystem::path used;
  ItclientRun second;
  const ItclientRun first =
      testing_support::runItclientBesideHome([&](const std::string&, const std::filesystem::path& home) {
        used = home;
        // As an upload of the first one's would lie there.
        std::ofstream(home / "tmp" / "demo-uploads" / "kept.jpg") << "picture";
        second = runItclient("--home '" + home.string() + "'", "whoami\nquit\n");
        EXPECT_TRUE(std::filesystem::exists(home / "tmp" / "demo-uploads" / "kept.jpg"));
      });
  EXPECT_EQ(first.exitCode, 0) << first.output << first.errors;
  EXPECT_EQ(second.exitCode, 2) << second.output << second.errors;
  EXPECT_EQ(second.errors.rfind("itclient: the app home " + used.string() + " is in use by another simulator", 0), 0u)
      << second.errors;
  EXPECT_EQ(second.output, "");

  auto dir = testing_support::makeTempDir("itclient-home-");
  const auto home = dir / "home";
  const std::string input = "whoami\nquit\n";
  const ItclientRun once = runItclient("--home '" + home.string() + "' --script -", input);
  const ItclientRun again = runItclient("--home '" + home.string() + "' --script -", input);
  EXPECT_EQ(once.exitCode, 0) << once.errors;
  EXPECT_EQ(again.exitCode, 0) << again.errors;
  EXPECT_TRUE(std::filesystem::exists(home / ".itclient-lock"));
  std::filesystem::remove_all(dir);
}

// A home whose lock cannot be taken would let two simulators start on it unguarded, the second's demo server
// emptying the uploads the first one's serves: the start is refused (exit 2) with the lock file named and why.
TEST(ItclientStart, AHomeWhoseLockCannotBeTakenIsRefusedAndTheLockNamed) {
  auto dir = testing_support::makeTempDir("itclient-lock-");
  struct Case {
    std::string name;
    std::function<void(const std::filesystem::path& lock)> make;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"folder", [](const auto& lock) { std::filesystem::create_directories(lock / "inside"); }, "is a folder"},
      {"link", [](const auto& lock) { std::filesystem::create_symlink("nowhere/lock", lock); }, "is a symbolic link"},
      {"link to a file",
       [](const auto& lock) {
         std::ofstream(lock.parent_path() / "elsewhere") << "";
         std::filesystem::create_symlink(lock.parent_path() / "elsewhere", lock);
       },
       "is a symbolic link"},
  };
  for (const auto& c : cases) {
    const auto home = dir / c.name;
    std::filesystem::create_directories(home);
    const auto lock = home / ".itclient-lock";
    c.make(lock);
    const ItclientRun run = runItclient("--home '" + home.string() + "'", "whoami\nquit\n");
    EXPECT_EQ(run.exitCode, 2) << c.name << "\n" << run.errors;
    EXPECT_EQ(run.errors.rfind("itclient: the app home " + home.string() + " cannot be locked: the lock file " +
                                   lock.string() + " " + c.why + "\n",
                               0),
              0u)
        << run.errors;
    EXPECT_EQ(run.output, "") << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink(lock) || std::filesystem::is_directory(lock)) << c.name;
  }
  std::filesystem::remove_all(dir);
}

// Whether another user can reach and run the file: every folder above it open to him, the file his to run, on a
// file system that runs programs.
bool othersCanRun(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
  struct statvfs fs {};
  if (::statvfs(file.c_str(), &fs) != 0 || (fs.f_flag & ST_NOEXEC) != 0) return false;
  for (auto folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
    if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    if (folder == folder.root_path()) break;
  }
  return true;
}

// The home of a user on which the simulator once ran as root: the lock file is root's and the user cannot open it.
// Run as root, the test starts the simulator as another user (nobody) on that user's home; run as a user, the lock
// file is made unwritable, the nearest a user can come.
TEST(ItclientStart, ALockFileTheUserCannotWriteRefusesTheStart) {
  auto dir = testing_support::makeTempDir("itclient-lock-owner-");
  const auto home = dir / "home";
  const auto lock = home / ".itclient-lock";
  std::filesystem::create_directories(home);
  std::ofstream(lock) << "";
  std::filesystem::permissions(lock, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  int exitCode = -1;
  std::string errors, output;
  std::string why;
  if (::geteuid() == 0) {
    if (outputOf("command -v setpriv").empty()) GTEST_SKIP() << "no setpriv to run the simulator as another user";
    constexpr int kNobody = 65534;
    ASSERT_EQ(::chown(home.c_str(), kNobody, kNobody), 0);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
    // He runs a copy in the test's folder: the build lies inside the clone, whose folders above may be closed to him
    // (a clone in root's home, or in a folder made by mktemp -d).
    const auto simulator = dir / "itclient";
    std::filesystem::copy_file(kItclient, simulator);
    std::filesystem::permissions(simulator,
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::replace);
    std::filesystem::path runnable;
    for (const auto& candidate : {simulator, std::filesystem::path(kItclient)}) {
      if (runnable.empty() && othersCanRun(candidate)) runnable = candidate;
    }
    if (runnable.empty()) {
      std::filesystem::remove_all(dir);
      GTEST_SKIP() << "no copy of the simulator another user may run: neither in the temp folder " << dir.parent_path()
                   << " nor in the build";
    }
    const std::string command = "cd '" + dir.string() +
                                "' && echo quit | setpriv --reuid=65534 --regid=65534 --clear-groups env -u "
                                "IT_SERVER_HOST '" +
                                runnable.string() + "' --home '" + home.string() + "' 2>&1 >/dev/null";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) errors.append(buffer, n);
      const int status = ::pclose(pipe);
      if (WIFEXITED(status)) exitCode = WEXITSTATUS(status);
    }
    why = "belongs to another user (uid 0) and cannot be opened for writing";
  } else {
    std::filesystem::permissions(lock, std::filesystem::perms::none, std::filesystem::perm_options::replace);
    const ItclientRun run = runItclient("--home '" + home.string() + "'", "whoami\nquit\n");
    exitCode = run.exitCode;
    errors = run.errors;
    output = run.output;
    why = "cannot be opened for writing: Permission denied";
  }
  EXPECT_EQ(exitCode, 2) << errors;
  EXPECT_EQ(errors.rfind("itclient: the app home " + home.string() + " cannot be locked: the lock file " +
                             lock.string() + " " + why + "\n",
                         0),
            0u)
      << errors;
  EXPECT_EQ(output, "");
  // Refused before anything was written in the home: no login store, no demo uploads.
  EXPECT_FALSE(std::filesystem::exists(home / "Documents" / "DB"));
  std::filesystem::remove_all(dir);
}

TEST(ItclientStart, ItSaysWhichServerAndHomeItUsesAndWhyALoginFailed) {
  const std::string server = "127.0.0.1:" + std::to_string(testing_support::closedPort());
  ItclientRun run = runItclient("--server " + server + " --script -", "login 13800138001 demo1234\nquit\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.errors.find("itclient: server http://" + server), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(", app home "), std::string::npos) << run.errors;
  EXPECT_NE(run.output.find("> login 13800138001 ********\n"
                            "the exchange with the server failed: connection refused\n"
                            "error: login failed: CUSTOM_SERVER_ERROR \"网络不给力噢！\"\n"),
            std::string::npos)
      << run.output;
}

TEST(ItclientStart, PipedInputIsAnInteractiveSessionUnlessTheScriptIsTheInput) {
  const std::string input = "tap noSuchButton\nwhoami\nquit\n";
  ItclientRun session = runItclient("", input);
  EXPECT_EQ(session.exitCode, 0) << session.output;
  EXPECT_NE(session.output.find("error: no view \"noSuchButton\" on screen\n"), std::string::npos) << session.output;
  EXPECT_NE(session.output.find("nobody is logged in\n"), std::string::npos) << session.output;

  ItclientRun script = runItclient("--script -", input);
  EXPECT_EQ(script.exitCode, 1) << script.output;
  EXPECT_EQ(script.output.find("nobody is logged in"), std::string::npos) << script.output;
}

TEST(ItclientStart, LoginWhoamiAndLogoutSayWhoIsLoggedIn) {
  ItclientRun run = runItclientScript("whoami\nlogin 13800138001 demo1234\nwhoami\nlogout\nwhoami\nlogout\n");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(run.output.find("demo1234"), std::string::npos) << run.output;
  const size_t first = run.output.find("> whoami\nnobody is logged in\n");
  const size_t in = run.output.find("> whoami\nlogged in as ");
  const size_t out = run.output.find("> logout\nlogged out ");
  const size_t again = run.output.find("> whoami\nnobody is logged in\n", out);
  EXPECT_NE(first, std::string::npos) << run.output;
  EXPECT_NE(in, std::string::npos) << run.output;
  EXPECT_NE(out, std::string::npos) << run.output;
  EXPECT_NE(again, std::string::npos) << run.output;
  EXPECT_NE(run.output.find("(mobile 13800138001, user "), std::string::npos) << run.output;
  // The logout names whom it logged out, as whoami named him, then shows the login page.
  if (in != std::string::npos) {
    const size_t name = in + std::string("> whoami\nlogged in as ").size();
    const std::string who = run.output.substr(name, run.output.find('\n', name) - name);
    EXPECT_NE(run.output.find("> logout\nlogged out " + who + "\nscreen: ITLoginViewController"), std::string::npos)
        << run.output;
  }
  EXPECT_TRUE(run.output.ends_with("> logout\nerror: nobody is logged in\n")) << run.output;
}

}  // namespace
