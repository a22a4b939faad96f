// The simulator: starts the client on the real clock, against the embedded demo server unless a server is
// configured, prints the screen after each step and takes commands from the terminal or a script.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "EmbeddedDemo.h"
#include "EndingSignals.h"
#include "GotoCommand.h"
#include "LineInput.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "core/AppDelegate.h"
#include "core/ITCommonUtil.h"
#include "core/Shell.h"
#include "net/ITAsynTaskExcutor.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/HttpTransfer.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/TerminalText.h"
#include "platform/standins/PaymentRegistration.h"
#include "platform/standins/map/MapCommands.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/standins/sms/SmsInbox.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/DeviceCommands.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Object.h"
#include "platform/ui/UiApplication.h"

namespace {

struct Arguments {
  std::filesystem::path home;
  std::optional<std::string> server;            // HOST:PORT
  std::optional<std::filesystem::path> script;  // "-": the standard input
};

const char* kUsage =
    "usage: itclient [--home DIR] [--server HOST:PORT] [--script FILE|-]\n"
    "  --home DIR          the app's home folder (default: $XDG_DATA_HOME/itclient or ~/.local/share/itclient)\n"
    "  --server HOST:PORT  the application server (default: IT_SERVER_HOST with IT_SERVER_PORT, else the embedded\n"
    "                      demo server)\n"
    "  --script FILE|-     run the commands of the file (- for the standard input) as a script: each is echoed and\n"
    "                      the run stops with exit 1 at the first that cannot be done\n";

int refuse(const std::string& why) {
  std::cerr << "itclient: " << why << "\n" << kUsage;
  return 2;
}

// HOST:PORT with a host and a port from 1 to 65535.
bool isHostAndPort(const std::string& value) {
  size_t colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string port = value.substr(colon + 1);
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
  int n = std::stoi(port);
  return n >= 1 && n <= 65535 && value.find_first_of(" /?#@") == std::string::npos;
}

// A host alone, as IT_SERVER_HOST must be: what --server takes before its port, with no port of its own (an IPv6
// address in brackets).
bool isHost(const std::string& value) {
  if (value.empty()) return false;
  const bool bracketed = value.front() == '[' && value.back() == ']';
  return (bracketed || value.find(':') == std::string::npos) && isHostAndPort(value + ":1");
}

// The folder exists or can be made (owner-only, as the app home makes its own), and a file can be written in it.
std::optional<std::string> unwritableFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
    return std::string("not a folder");
  }
  if (!plat::makeOwnerOnlyDirectories(folder)) return std::string("it cannot be made");
  std::filesystem::path probe = folder / ".itclient-write-check";
  {
    std::ofstream out(probe);
    if (!(out << "ok") || !out.flush()) return std::string("cannot write in it");
  }
  std::filesystem::remove(probe, ec);
  return std::nullopt;
}

// Why the app home cannot serve a run: the home itself, or one of the folders the app writes in it (the database,
// the log, the caches, the demo server's uploads), each named in full.
std::optional<std::string> unwritableHome(const std::filesystem::path& home) {
  if (auto why = unwritableFolder(home)) return why;
  const plat::AppHome layout(home);
  for (const auto& folder : {layout.documents(), layout.library(), layout.caches(), layout.preferences(),
                             layout.library() / "Logs", layout.tmp()}) {
    if (auto why = unwritableFolder(folder)) return folder.string() + ": " + *why;
  }
  return std::nullopt;
}

// Why the lock file could not be opened, read from what lies at its path: the open's own error says too little
// ("permission denied" of another user's file, "too many levels of symbolic links" of a link).
std::string whyLockUnopened(const std::filesystem::path& lock, int error) {
  struct stat st {};
  if (::lstat(lock.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (S_ISLNK(st.st_mode)) return "is a symbolic link";
    if (!S_ISREG(st.st_mode)) return "is not a plain file";
    if (st.st_uid != ::geteuid()) {
      return "belongs to another user (uid " + std::to_string(st.st_uid) + ") and cannot be opened for writing";
    }
  }
  return "cannot be opened for writing: " + std::error_code(error, std::generic_category()).message();
}

// The app home taken for this run alone, held until the process ends (the lock goes with it, however it ends), or
// why it cannot be: another simulator holds it, or its lock cannot be held at all. Two runs on one home would share
// its login store, and the second's demo server would empty the uploads the first one's still serves; so a lock
// that cannot be taken refuses the run rather than letting it start unguarded beside another. A lock a finished run
// left behind is ours and free: the system released it with that run. The lock is the home's own plain file, never
// a link followed elsewhere.
std::optional<std::string> holdHome(const std::filesystem::path& home) {
  const std::filesystem::path lock = home / ".itclient-lock";
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    const int error = errno;
    return "cannot be locked: the lock file " + lock.string() + " " + whyLockUnopened(lock, error);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::nullopt;
  const int error = errno;
  ::close(fd);
  if (error == EWOULDBLOCK) return std::string("is in use by another simulator (--home DIR for another)");
  return "cannot be locked: the lock file " + lock.string() +
         " cannot be locked: " + std::error_code(error, std::generic_category()).message();
}

std::filesystem::path defaultHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "itclient";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "itclient";
  }
  return std::filesystem::current_path() / ".itclient";
}

// The arguments, or why they are refused ("" for --help).
std::optional<Arguments> parse(int argc, char** argv, std::string& refusal) {
  Arguments args;
  args.home = defaultHome();
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") return std::nullopt;
    if (flag != "--home" && flag != "--server" && flag != "--script") {
      refusal = "unknown option " + flag;
      return std::nullopt;
    }
    if (i + 1 >= argc) {
      refusal = flag + " needs a value";
      return std::nullopt;
    }
    std::string value = argv[++i];
    if (flag == "--home") {
      args.home = value;
    } else if (flag == "--server") {
      if (!isHostAndPort(value)) {
        refusal = "--server " + value + " is not HOST:PORT";
        return std::nullopt;
      }
      args.server = value;
    } else {
      args.script = value;
    }
  }
  return args;
}

// The user as the simulator names him: "NAME (mobile MOBILE, user ID)".
std::string described(const ITUser& user) {
  // One line, whatever the name holds.
  std::string name = plat::terminalText(!user.nickName.empty() ? user.nickName : user.userName);
  return (name.empty() ? std::string("(no name)") : name) + " (mobile " + plat::terminalText(user.cellphone) +
         ", user " + plat::terminalText(user.userId) + ")";
}

std::string whoIsLoggedIn() {
  auto user = ITCommonUtil::getUser();
  return user ? "logged in as " + described(*user) : "nobody is logged in";
}

// Leaving the way every logout does: the stored token and mark cleared with the rest of the clean-up, then the
// login page through the shell, which closes whatever the pages of the user who left showed over them. What it says,
// or nothing when nobody is logged in.
std::optional<std::string> logOut() {
  auto user = ITCommonUtil::getUser();
  if (!user) return std::nullopt;
  ITCommonUtil::removeNSUserDefaultsWithPartyType(user->thirdPartyType);
  core::Shell::current()->showLogin(false);
  return "logged out " + described(*user);
}

// A shortcut past the login form that ends as the form does: the server's login call, then the one step every way in
// ends with (mark the user, store the row, show home). Whoever is logged in leaves first, as by `logout`, so nothing
// of his pages stays over the next user's hub; it says so before the login's own line.
void addLoginCommand(plat::CommandShell& shell, plat::Driver& driver) {
  shell.addCommand(
      "login", "login MOBILE PASSWORD", "log in as a user of the server (demo users: 13800138001, demo1234)",
      [&shell, &driver](const std::vector<std::string>& args) {
        using Result = plat::CommandShell::Result;
        if (args.size() != 2) return Result{false, false, false, "usage: login MOBILE PASSWORD"};
        if (auto left = logOut()) {
          shell.note(*left);
          driver.settle();
        }
        std::optional<ITLoginResp> reply;
        ITAsynTaskExcutor::executeAsynTask(
            [mobile = args[0], password = args[1]] { return ITUserService::loginWithAccoutNo(mobile, password); },
            [&reply](ITLoginResp r) { reply = std::move(r); });
        driver.runUntilIdle();
        if (!reply || !reply->isSuccessed()) {
          if (!reply) return Result{false, false, true, "login failed: no reply"};
          // The connector's own error reply stands for an exchange that failed; its cause is noted above.
          bool failed = reply->code == "CUSTOM_SERVER_ERROR";
          return Result{false, false, true,
                        std::string(failed ? "login failed: " : "login refused: ") + reply->code +
                            (reply->msg.empty() ? "" : " " + plat::quoteText(reply->msg))};
        }
        if (!ITLoginViewController::logInWithUser(reply->result, false)) {
          return Result{false, false, true, "the user could not be stored"};
        }
        driver.runUntilIdle();
        return Result{true, false, true, whoIsLoggedIn()};
      },
      plat::CommandShell::Form{plat::CommandShell::Arguments::Words, {1}});
}

void addLogoutCommands(plat::CommandShell& shell) {
  using Result = plat::CommandShell::Result;
  shell.addCommand("logout", "logout", "log out and return to the login page", [](const std::vector<std::string>&) {
    auto left = logOut();
    return left ? Result{true, false, true, *left} : Result{false, false, false, "nobody is logged in"};
  });
  shell.addCommand("whoami", "whoami", "say who is logged in", [](const std::vector<std::string>&) {
    return Result{true, false, false, whoIsLoggedIn()};
  });
}

// The registration the embedded demo server publishes for the user's other simulators, withdrawn at the end of the
// run or as soon as a signal ends it, after which nothing is published. Any thread.
class Publication {
 public:
  void publish(const std::string& host, int port, const plat::PaymentRegistration& registration) {
    std::lock_guard lock(mutex_);
    if (!withdrawn_) published_.emplace(host, port, registration);
  }
  void withdraw() {
    std::lock_guard lock(mutex_);
    withdrawn_ = true;
    published_.reset();
  }

 private:
  std::mutex mutex_;
  bool withdrawn_ = false;
  std::optional<plat::PublishedPaymentRegistration> published_;
};

// How long a registration's server has to take a connection before its file, left by a run that ended without
// removing it, is dropped.
constexpr std::chrono::milliseconds kRegistrationAnswerTime{500};

int runSimulator(int argc, char** argv, app::EndingSignals& signals) {
  std::string refusal;
  auto args = parse(argc, argv, refusal);
  if (!args) {
    if (!refusal.empty()) return refuse(refusal);
    std::cout << kUsage;
    return 0;
  }
  // A server the environment names is taken as --server would be, or refused as --server would be.
  if (const char* host = std::getenv("IT_SERVER_HOST"); host && !args->server) {
    if (!isHost(host)) {
      return refuse("IT_SERVER_HOST " + std::string(host) + " is not a host (a port goes in IT_SERVER_PORT)");
    }
    if (const char* port = std::getenv("IT_SERVER_PORT"); port && !isHostAndPort(std::string(host) + ":" + port)) {
      return refuse("IT_SERVER_PORT " + std::string(port) + " is not a port");
    }
  }

  // The demo server outlives the context, whose background calls may still be talking to it. Its module is loaded,
  // and its world seeded, when it is first needed (app::EmbeddedDemo).
  std::unique_ptr<app::EmbeddedDemo> demoServer;
  if (!args->server && !std::getenv("IT_SERVER_HOST")) demoServer = std::make_unique<app::EmbeddedDemo>();
  // Its registration with the payment stand-ins of other simulators goes just before it stops, or as soon as a signal
  // ends the run.
  Publication published;
  signals.whenEnded([&published] { published.withdraw(); });
  struct Unwatch {
    app::EndingSignals& signals;
    ~Unwatch() { signals.whenEnded(nullptr); }
  } unwatch{signals};
  // Those other runs of this user left behind (a crash, a kill) go once their servers no longer answer.
  std::jthread staleRegistrations([] { plat::dropUnansweredPaymentRegistrations(kRegistrationAnswerTime); });

  int scriptFd = -1;
  const bool scriptFromInput = args->script && args->script->string() == "-";
  if (args->script && !scriptFromInput) {
    std::error_code ec;
    if (std::filesystem::is_directory(*args->script, ec)) {
      return refuse("cannot read the script " + args->script->string() + ": it is a folder");
    }
    scriptFd = ::open(args->script->c_str(), O_RDONLY | O_CLOEXEC);
    if (scriptFd < 0) return refuse("cannot read the script " + args->script->string());
  }
  // Read a line at a time, ending early when a signal ends the run.
  app::LineInput lines(scriptFd >= 0 ? scriptFd : 0, signals.endedFd(), scriptFd >= 0);
  std::istream input(&lines);
  input.tie(&std::cout);
  if (auto why = unwritableHome(args->home)) {
    return refuse("the app home " + args->home.string() + " cannot be written: " + *why);
  }
  if (auto why = holdHome(args->home)) return refuse("the app home " + args->home.string() + " " + *why);

  plat::Application::Options options;
  options.home = args->home;
  options.clock = plat::ClockKind::Real;

  if (args->server) {
    size_t colon = args->server->rfind(':');
    options.settings["server.host"] = args->server->substr(0, colon);
    options.settings["server.port"] = args->server->substr(colon + 1);
  }

  // The photo library and the camera show the bundle's sample photos unless another folder is configured.
  if (!std::getenv("IT_PHOTOS_FOLDER")) {
    options.settings["photos.folder"] = (plat::defaultResourcesPath() / "photos").string();
  }

  int code = 0;
  {
    plat::Application app(std::move(options));
    if (demoServer) {
      // The pictures uploaded to it lie on disk in the app home, not in the process's memory.
      demoServer->setUploadFolder(app.home().tmp() / "demo-uploads");
      // The first read of the server's address starts it and waits for it. One that could not start leaves the
      // configured address, and the run ends right after the first screen.
      app.settings().setLater({"server.scheme", "server.host", "server.port", "server.webPort", "server.sharePort"},
                              [demo = demoServer.get()] {
                                std::map<std::string, std::string> address;
                                if (demo->waitForStart()) return address;
                                std::string port = std::to_string(demo->port());
                                address = {{"server.scheme", "http"},
                                           {"server.host", demo->host()},
                                           {"server.port", port},
                                           {"server.webPort", port},
                                           {"server.sharePort", port}};
                                return address;
                              });
    }

    // A demo server another simulator of this user embeds registered with the payment stand-ins for this one too.
    if (!demoServer) {
      plat::usePublishedPaymentRegistration(app.settings(), app.settings().string("server.host"),
                                            app.settings().string("server.port"));
    }

    plat::Driver driver;
    plat::CommandShell shell(driver);
    shell.setEnded([&signals] { return signals.received() != 0; });
    plat::SmsInbox inbox;
    plat::setFailureObserver(
        [&shell](const std::string& cause) { shell.note("the exchange with the server failed: " + cause); });
    // A first screen that called no server is shown before the demo server is started: it starts right after, and no
    // command runs before it answers at once.
    shell.setAfterFirstScreen([&app, &args, &shell, &inbox, &published, demo = demoServer.get()] {
      if (demo) {
        if (auto unstarted = demo->waitForStart()) {
          std::cerr << "itclient: the demo server could not start" << (unstarted->empty() ? "" : ": " + *unstarted)
                    << "\n";
          return false;
        }
        if (auto unseeded = demo->waitForWorld()) {
          std::cerr << "itclient: the demo server's world could not be made: " << *unseeded << "\n";
          return false;
        }
        // The demo's codes reach the phone as the operator's would: as an SMS, printed when it arrives.
        demo->setSmsReceiver([&shell, &inbox](const std::string& cellphone, const std::string& text) {
          inbox.receive(cellphone, text);
          shell.note("the phone of " + cellphone + " received an SMS: " + text);
        });
      }
      std::cerr << "itclient: server " << ITUrlManager::hostURL() << (demo ? " (the embedded demo server)" : "")
                << ", app home " << args->home.string() << "\n";
      if (demo) {
        // The demo world's merchant key: made once in the app home, never a real one. Making it is the slowest step
        // of a first start, and only a payment needs it.
        auto keyFile = app.home().library() / "demo-merchant-key.pem";
        // The payment stand-ins tell the demo server of each paid order, as the providers' servers would: the demo
        // registers with those of this program and, through a file of this user's alone, with those of another
        // simulator he starts against it (--server).
        plat::PaymentRegistration registration{
            demo->paymentNoticeKey(), "http://" + demo->host() + ":" + std::to_string(demo->port()) + "/wxpay.do",
            demo->ensureSigningKey(keyFile) ? keyFile.string() : ""};
        for (const auto& [key, value] : plat::paymentSettings(registration)) app.settings().set(key, value);
        published.publish(demo->host(), demo->port(), registration);
      }
      return true;
    });
    addLoginCommand(shell, driver);
    addLogoutCommands(shell);
    app::addGotoCommand(shell);
    // The phone stands in Shenzhen's Nanshan, among the demo's merchants, until `locate` moves it.
    plat::addMapCommands(shell);
    plat::addDeviceCommands(shell, driver);
    plat::addSmsCommands(shell, driver, inbox);
    plat::MapVendor::shared().setGeoCodeCities(plat::largeCityCentres());
    plat::MapVendor::shared().setLocationFix(plat::Coordinate{22.5330, 113.9530});

    auto& ui = plat::UiApplication::shared();
    ui.setDelegate(std::make_shared<AppDelegate>());
    ui.launch(nlohmann::json::object());

    // Piped input without --script - is still an interactive session: errors are reported and it goes on.
    code = shell.run(input, std::cout, args->script.has_value());
    plat::setFailureObserver(nullptr);
    // The shell and the inbox go with this block; the demo server outlives them.
    if (demoServer) demoServer->setSmsReceiver(nullptr);
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // First, before any thread starts.
  app::EndingSignals signals;
  const int code = runSimulator(argc, argv, signals);
  // A run a signal ended says so as a shell says of a process the signal ended.
  if (const int signal = signals.received()) return 128 + signal;
  return code;
}
