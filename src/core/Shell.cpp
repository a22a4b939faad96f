#include "core/Shell.h"

#include <string>

#include "platform/foundation/Application.h"
#include "platform/foundation/Log.h"

namespace core {

namespace {

// The run's pointer to the installed shell.
struct Installed {
  std::weak_ptr<Shell> shell;
};

// What a run without a launch has: every request is logged and refused, so that a missing start-up shows in the
// log instead of crashing a page test that never launched.
class NoShell : public Shell {
 public:
  void showLogin(bool) override { refuse("showLogin"); }
  void showHome(bool) override { refuse("showHome"); }
  void showRoot(std::shared_ptr<plat::ViewController>, bool) override { refuse("showRoot"); }
  bool isLoginShowing() const override { return false; }
  void tokenInvalid() override { refuse("tokenInvalid"); }
  bool openRoute(std::string_view route, const nlohmann::json&) override {
    refuse("openRoute " + std::string(route));
    return false;
  }

 private:
  static void refuse(const std::string& what) { plat::log("core::Shell", "no shell is installed: " + what); }
};

}  // namespace

std::shared_ptr<Shell> Shell::current() {
  auto& app = plat::Application::current();
  if (auto shell = app.single<Installed>()->shell.lock()) return shell;
  return app.single<NoShell>();
}

void Shell::install(const std::shared_ptr<Shell>& shell) {
  plat::Application::current().single<Installed>()->shell = shell;
}

}  // namespace core
