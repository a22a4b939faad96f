// The form POST of a service (ITHttpConnector::getContenWithPOST: the body built and escaped from the parameters,
// the exchange, the reply's head logged with the sent secrets masked) next to a bare POST of the same bytes on a kept
// connection, for a feedback text of about 2 KB and of about 2 MB. The ratio counter is the figure we track.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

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

// A context of its own and a loopback server answering the feedback path, which keeps the last body it received.
// The server reads the body itself: the HTTP library refuses a form body over 8 KB when it reads it on its own (413),
// and so do the demo and test servers built on it.
class PostContext {
 public:
  PostContext() {
    std::string pattern = (std::filesystem::temp_directory_path() / "itbench-post-XXXXXX").string();
    home_ = ::mkdtemp(pattern.data());
    server_.set_tcp_nodelay(true);
    server_.Post("/feedback.do",
                 [this](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& read) {
                   std::string body;
                   read([&body](const char* data, size_t length) {
                     body.append(data, length);
                     return true;
                   });
                   {
                     std::lock_guard lock(mutex_);
                     body_ = std::move(body);
                   }
                   res.set_content(R"({"code":"SUCCESS","msg":"成功","result":"ok"})", "application/json");
                 });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ > 0) listener_ = std::thread([this] { server_.listen_after_bind(); });
    while (port_ > 0 && !server_.is_running()) std::this_thread::yield();
    plat::Application::Options options;
    options.home = home_ / "app";
    options.logSink = [](std::string_view) {};
    options.settings = {{"server.host", "127.0.0.1"}, {"server.port", std::to_string(port_)}};
    app_ = std::make_unique<plat::Application>(std::move(options));
  }
  ~PostContext() {
    app_.reset();
    server_.stop();
    if (listener_.joinable()) listener_.join();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  bool ok() const { return port_ > 0; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/feedback.do"; }
  std::string lastBody() {
    std::lock_guard lock(mutex_);
    return body_;
  }

 private:
  std::filesystem::path home_;
  httplib::Server server_;
  int port_ = -1;
  std::thread listener_;
  std::unique_ptr<plat::Application> app_;
  std::mutex mutex_;
  std::string body_;
};

bool succeeded(const std::string& reply) { return reply.find("\"SUCCESS\"") != std::string::npos; }

void BM_FormPostVersusBarePost(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  PostContext context;
  const auto params = formParams(bytes);
  std::string first = context.ok() ? ITHttpConnector::getContenWithPOST(context.url(), params, kToken) : "";
  if (!succeeded(first)) {
    std::fprintf(stderr, "the form POST of %zu bytes got: %.300s\n", context.lastBody().size(), first.c_str());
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
