// A whole list page as a user meets it, next to the one call it makes: from the push of the attendable invitations
// over the home hub (or from the tap on the find page's friend circle, the screen's text included) to its first 20
// rows laid out (the push, the first page's call over loopback to the demo server, mapping, the rows), on the virtual
// clock so that transitions and the page's own short delay cost no waiting, against a bare GET of the same address
// on a kept connection plus one parse. The ratio counter is the figure we track.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "BareGet.h"
#include "BenchRatio.h"
#include "DemoServer.h"
#include "accounts/ITLoginViewController.h"
#include "accounts/ITUserService.h"
#include "appointments/ITkeepanappointmentController.h"
#include "core/AppDelegate.h"
#include "core/ITCommonUtil.h"
#include "home/ITFindViewController.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Application.h"
#include "platform/standins/map/MapCommands.h"
#include "platform/standins/map/MapVendor.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

constexpr const char* kListMethod = "getNewestPublish";
constexpr size_t kRows = 20;

// The demo world with enough open invitations for a full first page: copies of one it seeds.
void addInvitations(demo::WorldStore& world) {
  nlohmann::json model;
  for (const auto& r : world.records("invites")) {
    // Not one of the bench user's own (the list leaves those out), and in Shenzhen, where the home hub locates the
    // phone and whose invitations the list asks for.
    if (r.value("status", "") == "released" && r.value("inviteType", "") != "salon" &&
        r.value("userId", "") != "u-1001" && r.value("code", "").rfind("4403", 0) == 0) {
      model = r;
      break;
    }
  }
  for (int i = 0; i < 30 && model.is_object(); ++i) {
    nlohmann::json copy = model;
    copy["id"] = "i-bench-" + std::to_string(i);
    world.put("invites", "id", copy);
  }
}

plat::TableView* firstList(plat::View* view) {
  if (auto* table = dynamic_cast<plat::TableView*>(view)) return table;
  for (const auto& child : view->subviews()) {
    if (auto* table = firstList(child.get())) return table;
  }
  return nullptr;
}

// The rows of the top page's first list.
size_t rowsShown(const plat::Driver& driver) {
  plat::ViewController* page = driver.visibleController();
  plat::TableView* table = page ? firstList(page->view().get()) : nullptr;
  return table ? static_cast<size_t>(std::max(0, table->numberOfRows())) : 0;
}

class ListPageContext {
 public:
  ListPageContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-list-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    addInvitations(server_.world());
    server_.api().setObserver([this](const demo::ApiRequest& request, const demo::ApiReply&, bool) {
      if (request.method != kListMethod) return;
      std::lock_guard lock(mutex_);
      target_ = request.target;
      token_ = request.header("x_access_token");
    });
    ok_ = server_.start();
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    std::string port = std::to_string(server_.port());
    options.settings = {{"server.scheme", "http"},
                        {"server.host", server_.host()},
                        {"server.port", port},
                        {"server.webPort", port},
                        {"server.sharePort", port}};
    app_ = std::make_unique<plat::Application>(std::move(options));
    plat::MapVendor::shared().setGeoCodeCities(plat::largeCityCentres());
    plat::MapVendor::shared().setLocationFix(plat::Coordinate{22.5330, 113.9530});
    auto& ui = plat::UiApplication::shared();
    ui.setDelegate(std::make_shared<AppDelegate>());
    ui.launch(nlohmann::json::object());
    driver_.settle();
    // As the simulator's login: the server's call, then the step every way in ends with (the home page).
    ok_ = ok_ && logIn();
    driver_.settle();
  }
  ~ListPageContext() {
    app_.reset();
    server_.stop();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

  bool ok() const { return ok_; }
  // The list page as it was when it fell short.
  const std::string& screen() const { return lastScreen_; }

  // From the push to the rows shown, then back to the home page (not timed).
  std::optional<double> openList() {
    return timedOpening([&] {
      auto* nav = navigation();
      if (!nav) return false;
      // The page as the find page's friend circle makes it: the current city and position, the user.
      auto page = std::make_shared<ITkeepanappointmentController>();
      if (auto here = ITCommonUtil::getLocationSDK()) {
        page->latitude = here->latitude;
        page->longitude = here->longitude;
      }
      page->code = ITCommonUtil::getLocationCode();
      page->userId = ITCommonUtil::getUserId();
      nav->pushViewController(page, true);
      driver_.settle();
      return rowsShown(driver_) >= kRows;
    });
  }

  // The find page, pushed once over the home page (not timed); false when it did not show its friend circle entry.
  bool showFindPage() {
    auto* nav = navigation();
    if (!nav) return false;
    nav->pushViewController(std::make_shared<ITFindViewController>(), true);
    driver_.settle();
    return driver_.find(kFriendCircle) != nullptr;
  }

  // As a user meets the friend circle: from the tap on its entry of the find page to its first rows shown and the
  // screen's text as the simulator prints it, then back to the find page (not timed).
  std::optional<double> openFriendCircle() {
    return timedOpening([&] {
      if (!driver_.tap(kFriendCircle)) return false;
      driver_.settle();
      return rowsShown(driver_) >= kRows && !driver_.screenText().empty();
    });
  }

  std::string listURL() {
    std::lock_guard lock(mutex_);
    return target_.empty() ? "" : "http://" + server_.host() + ":" + std::to_string(server_.port()) + target_;
  }
  std::string token() {
    std::lock_guard lock(mutex_);
    return token_;
  }

 private:
  static constexpr const char* kFriendCircle = "friendView";

  plat::NavigationController* navigation() {
    auto* window = plat::UiApplication::shared().keyWindow();
    return window ? dynamic_cast<plat::NavigationController*>(window->rootViewController().get()) : nullptr;
  }

  // One timed opening, then back (not timed); the screen is kept when the opening fell short.
  std::optional<double> timedOpening(std::function<bool()> open) {
    auto seconds = bench::timed(std::move(open))();
    if (!seconds) lastScreen_ = driver_.screenText();
    driver_.back();
    driver_.settle();
    return seconds;
  }

  bool logIn() {
    std::optional<ITLoginResp> reply;
    ITAsynTaskExcutor::executeAsynTask([] { return ITUserService::loginWithAccoutNo("13800138001", "demo1234"); },
                                       [&reply](ITLoginResp r) { reply = std::move(r); });
    driver_.runUntilIdle();
    return reply && reply->isSuccessed() && ITLoginViewController::logInWithUser(reply->result, false);
  }

  std::filesystem::path home_;
  demo::DemoServer server_;
  std::unique_ptr<plat::Application> app_;
  plat::Driver driver_;
  bool ok_ = false;
  std::mutex mutex_;
  std::string target_, token_;
  std::string lastScreen_;
};

// A page's opening next to its bare call, side by side: `open` runs once before (a failure there skips the
// benchmark), then in rounds alternating with the call.
void pageVersusItsCall(benchmark::State& state, ListPageContext& context, const std::function<bool()>& prepare,
                       const std::function<std::optional<double>()>& open) {
  if (!context.ok() || !prepare() || !open()) {
    std::fprintf(stderr, "logged in: %s; the list page:\n%s\n", context.ok() ? "yes" : "no", context.screen().c_str());
    state.SkipWithError("the list page did not show its first rows");
    return;
  }
  // The floor: the page's own call as a bare GET on a kept connection, with its token, plus one parse.
  bench::BareGet bare(context.listURL(), context.token());
  constexpr int kBareCalls = 5;
  for (auto _ : state) {
    auto measured = bench::measureSideBySide(open,
                                             bench::timed(
                                                 [&] {
                                                   auto reply = bare();
                                                   return reply.is_object() && reply.value("code", "") == "SUCCESS";
                                                 },
                                                 kBareCalls),
                                             21);
    if (!measured) {
      state.SkipWithError("a run failed");
      break;
    }
    state.SetIterationTime(measured->first);
    state.counters["page_ms"] = measured->first * 1e3;
    state.counters["call_ms"] = measured->second * 1e3;
    state.counters["page/call"] = measured->ratio();
  }
}

void BM_ListPageVersusItsCall(benchmark::State& state) {
  ListPageContext context;
  pageVersusItsCall(
      state, context, [] { return true; }, [&] { return context.openList(); });
}
BENCHMARK(BM_ListPageVersusItsCall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// The friend circle as users open it most: tapped on the find page, to its first 20 rows and the screen's text.
void BM_FriendCircleVersusItsCall(benchmark::State& state) {
  ListPageContext context;
  pageVersusItsCall(
      state, context, [&] { return context.showFindPage(); }, [&] { return context.openFriendCircle(); });
}
BENCHMARK(BM_FriendCircleVersusItsCall)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace
