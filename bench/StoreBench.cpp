#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "core/ITCommonUtil.h"
#include "platform/foundation/Application.h"
#include "store/ITBaseDBManager.h"
#include "store/ITUserDBManager.h"

namespace {

// A context of its own in a temporary app home, with one logged-in user stored.
class StoreContext {
 public:
  StoreContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    app_ = std::make_unique<plat::Application>(std::move(options));
    ITBaseDBManager::shareInstance()->open();
    ITUser user;
    user.userId = "9b2f7c1e-3d4a-4f5b-8c6d-7e8f9a0b1c2d";
    user.userName = "张三";
    user.token = "a-token-of-the-usual-length-0123456789abcdef";
    user.currentLogged = "CURRENTLOGGEDER";
    ITBaseDBManager::shareInstance()->getUserDBManager()->adduser(user);
  }
  ~StoreContext() {
    app_.reset();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }

 private:
  std::filesystem::path home_;
  std::unique_ptr<plat::Application> app_;
};

}  // namespace

// Every server call reads the token afresh: one SELECT of the marked row on the database queue.
static void BM_GetTokenId(benchmark::State& state) {
  StoreContext context;
  for (auto _ : state) benchmark::DoNotOptimize(ITCommonUtil::getTokenId());
}
BENCHMARK(BM_GetTokenId);
