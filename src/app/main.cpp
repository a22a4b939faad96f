// The simulator: starts the client on the real clock, against the embedded demo server unless a server is
// configured, prints the screen after each step and takes commands from the terminal or a script.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "DemoServer.h"
#include "DemoSigningKey.h"
#include "accounts/ITUserService.h"
#include "core/AppDelegate.h"
#include "core/ITWindowUtil.h"
#include "net/ITAsynTaskExcutor.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"
#include "platform/foundation/AppHome.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/CommandShell.h"
#include "platform/ui/Driver.h"
#include "platform/ui/UiApplication.h"

namespace {

struct Arguments {
  std::filesystem::path home;
  std::optional<std::string> server;  // HOST:PORT
  std::optional<std::filesystem::path> script;
};

const char* kUsage =
    "usage: itclient [--home DIR] [--server HOST:PORT] [--script FILE]\n"
    "  --home DIR          the app's home folder (default: $XDG_DATA_HOME/itclient or ~/.local/share/itclient)\n"
    "  --server HOST:PORT  the application server (default: IT_SERVER_HOST, else the embedded demo server)\n"
    "  --script FILE       run the commands of the file without a terminal; exit 1 when one cannot be done\n";

std::filesystem::path defaultHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / "itclient";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "itclient";
  }
  return std::filesystem::current_path() / ".itclient";
}

std::optional<Arguments> parse(int argc, char** argv) {
  Arguments args;
  args.home = defaultHome();
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") return std::nullopt;
    if (i + 1 >= argc) return std::nullopt;
    std::string value = argv[++i];
    if (flag == "--home") {
      args.home = value;
    } else if (flag == "--server") {
      if (value.find(':') == std::string::npos) return std::nullopt;
      args.server = value;
    } else if (flag == "--script") {
      args.script = value;
    } else {
      return std::nullopt;
    }
  }
  return args;
}

// Until the login form exists, the simulator logs in the way the form will: the server's login call, then the one
// step every way in ends with (mark the user, store the row, show home).
void addLoginCommand(plat::CommandShell& shell, plat::Driver& driver) {
  shell.addCommand(
      "login", "login MOBILE PASSWORD", "log in as a user of the server (demo users: 13800138001, demo1234)",
      [&driver](const std::vector<std::string>& args) {
        using Result = plat::CommandShell::Result;
        if (args.size() != 2) return Result{false, false, false, "usage: login MOBILE PASSWORD"};
        std::optional<ITLoginResp> reply;
        ITAsynTaskExcutor::executeAsynTask([mobile = args[0], password = args[1]] {
          return ITUserService::loginWithAccoutNo(mobile, password);
        }, [&reply](ITLoginResp r) { reply = std::move(r); });
        driver.runUntilIdle();
        if (!reply || !reply->isSuccessed()) {
          return Result{false, false, true, "login refused: " + (reply ? reply->code : std::string("no reply"))};
        }
        ITUser user = reply->result;
        user.currentLogged = "CURRENTLOGGEDER";
        if (!ITBaseDBManager::shareInstance()->getUserDBManager()->adduser(user)) {
          return Result{false, false, true, "the user could not be stored"};
        }
        ITWindowUtil::windowToHomeWithAnimate(false);
        driver.runUntilIdle();
        return Result{};
      });
}

}  // namespace

int main(int argc, char** argv) {
  auto args = parse(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }

  std::ifstream scriptFile;
  if (args->script) {
    scriptFile.open(*args->script);
    if (!scriptFile) {
      std::cerr << "itclient: cannot read " << args->script->string() << "\n";
      return 2;
    }
  }

  plat::Application::Options options;
  options.home = args->home;
  options.clock = plat::ClockKind::Real;

  // The demo server outlives the context, whose background calls may still be talking to it.
  std::unique_ptr<demo::DemoServer> demoServer;
  if (args->server) {
    size_t colon = args->server->rfind(':');
    options.settings["server.host"] = args->server->substr(0, colon);
    options.settings["server.port"] = args->server->substr(colon + 1);
  } else if (!std::getenv("IT_SERVER_HOST")) {
    demoServer = std::make_unique<demo::DemoServer>();
    if (!demoServer->start()) {
      std::cerr << "itclient: the demo server could not start\n";
      return 1;
    }
    std::string port = std::to_string(demoServer->port());
    options.settings["server.scheme"] = "http";
    options.settings["server.host"] = demoServer->host();
    options.settings["server.port"] = port;
    options.settings["server.webPort"] = port;
    options.settings["server.sharePort"] = port;
    std::cerr << "itclient: demo server on " << demoServer->host() << ":" << port << ", home " << args->home.string()
              << "\n";
  }

  int code = 0;
  {
    plat::Application app(std::move(options));
    if (demoServer) {
      // The demo world's merchant key: made once in the app home, never a real one.
      auto keyFile = app.home().library() / "demo-merchant-key.pem";
      if (demo::ensureSigningKey(keyFile)) app.settings().set("vendor.alipay.privateKeyFile", keyFile.string());
    }
    auto& ui = plat::UiApplication::shared();
    ui.setDelegate(std::make_shared<AppDelegate>());
    ui.launch(nlohmann::json::object());

    plat::Driver driver;
    plat::CommandShell shell(driver);
    addLoginCommand(shell, driver);
    if (args->script) {
      code = shell.run(scriptFile, std::cout, true);
    } else {
      code = shell.run(std::cin, std::cout, !isatty(STDIN_FILENO));
    }
  }
  return code;
}
