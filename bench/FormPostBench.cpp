// The form POST of a service (ITHttpConnector::getContenWithPOST: the body built and escaped from the parameters,
// the exchange, the reply's head logged with the sent secrets masked) next to a bare POST of the same bytes on a kept
// connection, for a feedback text of about 2 KB and of about 2 MB. The ratio counter is the figure we track.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ApiServer.h"
#include "BareGet.h"
#include "BenchRatio.h"
#include "net/ITHttpConnector.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/Url.h"

namespace {

constexpr const char* kToken = "tk-bench-7f3a9c";

// A feedback text of mixed Chinese, Latin, digits and punctuation whose escaped form is about `bytes` long.
std::string feedbackText(size_t bytes) {
  const std::string piece = "反馈：列表页打开很慢, the list jumps & scrolls back (build 4.2.1); 请尽快修复! ";
  const size_t escaped = plat::percentEncode(piece).size();
  std::string text;
  for (size_t n = 0; n < bytes; n += escaped) text += piece;
  return text;
}

nlohmann::json formParams(size_t bytes) {
  return {{"userId", "u-1001"}, {"contact", "13800138001"}, {"type", "2"}, {"content", feedbackText(bytes)}};
}

// A context of its own, its server answering the feedback path and keeping the last body it received.
class PostContext {
 public:
  PostContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-post-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    server_.onPath("/feedback.do", [](const demo::ApiRequest&) { return demo::ApiReply::success("ok"); });
    server_.setObserver([this](const demo::ApiRequest& request, const demo::ApiReply&, bool) {
      std::lock_guard lock(mutex_);
      body_ = request.body;
    });
    ok_ = server_.start();
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    options.settings = {{"server.host", "127.0.0.1"}, {"server.port", std::to_string(server_.port())}};
    app_ = std::make_unique<plat::Application>(std::move(options));
  }
  ~PostContext() {
    app_.reset();
    server_.stop();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  bool ok() const { return ok_; }
  std::string url() const { return server_.baseURL() + "/feedback.do"; }
  std::string lastBody() {
    std::lock_guard lock(mutex_);
    return body_;
  }

 private:
  std::filesystem::path home_;
  demo::ApiServer server_;
  std::unique_ptr<plat::Application> app_;
  bool ok_ = false;
  std::mutex mutex_;
  std::string body_;
};

bool succeeded(const std::string& reply) { return reply.find("\"SUCCESS\"") != std::string::npos; }

void BM_FormPostVersusBarePost(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  PostContext context;
  const auto params = formParams(bytes);
  if (!context.ok() || !succeeded(ITHttpConnector::getContenWithPOST(context.url(), params, kToken))) {
    state.SkipWithError("the form POST failed");
    return;
  }
  bench::BarePost bare(context.url(), context.lastBody(), kToken);
  const int calls = bytes > (64u << 10) ? 2 : 50;
  for (auto _ : state) {
    auto measured = bench::measureSideBySide(
        bench::timed([&] { return succeeded(ITHttpConnector::getContenWithPOST(context.url(), params, kToken)); },
                     calls),
        bench::timed(
            [&] {
              auto reply = bare();
              return reply && succeeded(*reply);
            },
            calls),
        15);
    if (!measured) {
      state.SkipWithError("a POST failed");
      break;
    }
    state.SetIterationTime(measured->first);
    state.counters["body_bytes"] = static_cast<double>(context.lastBody().size());
    state.counters["post_ms"] = measured->first * 1e3;
    state.counters["bare_ms"] = measured->second * 1e3;
    state.counters["post/barePost"] = measured->ratio();
  }
}
BENCHMARK(BM_FormPostVersusBarePost)
    ->Arg(2 << 10)
    ->Arg(2 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
