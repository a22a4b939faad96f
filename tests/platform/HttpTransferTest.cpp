/*
 * Drives plat::httpTransfer against real sockets: a Loopback server built on httplib for normal
 * answers, and ScriptedServer instances for silent, trickling, closed and dropping peers. The
 * tests check what a response carries on success and the error kind each failure maps to. They
 * also check how an unloadable libcurl is reported, that redirects are followed only on request,
 * and that calls reuse one kept connection. get builds each request with a five-second timeout,
 * which some cases shorten.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <set>
#include <thread>

#include "platform/foundation/HttpTransfer.h"
#include "support/platform/ScriptedServer.h"

using namespace std::chrono_literals;
using testing_support::ScriptedServer;

namespace {

// A loopback server for the well-behaved cases: its routes and the client ports it saw (one per connection).
class Loopback {
 public:
  // Routes are registered before binding, and bind_to_any_port picks a free loopback port.
  // Listening runs on its own thread, and the constructor spins until the server is running so no
  // test connects too early. The large keep-alive count lets one connection serve a whole test.
  Loopback() {
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(100000);
    server_.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.status = 201;
      res.set_header("X-Answer", "42");
      res.set_content("hi " + req.get_header_value("X-Who"), "text/plain; charset=utf-8");
    });
    server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.set_content(req.body, "application/octet-stream");
    });
    server_.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.set_content(std::string(100000, 'x'), "text/plain");
    });
    server_.Get("/moved", [this](const httplib::Request& req, httplib::Response& res) {
      note(req);
      res.set_redirect("/hello");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Loopback() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Copies are taken under the mutex because handlers write from the server thread.
  std::set<int> clientPorts() const {
    std::lock_guard lock(mutex_);
    return ports_;
  }
  std::vector<std::string> paths() const {
    std::lock_guard lock(mutex_);
    return paths_;
  }

 private:
  // The client port stays the same for every request on one kept connection, so the set counts
  // connections.
  void note(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    ports_.insert(req.remote_port);
    paths_.push_back(req.path);
  }
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::set<int> ports_;
  std::vector<std::string> paths_;
};

plat::HttpRequest get(const std::string& url) {
  plat::HttpRequest r;
  r.url = url;
  r.options.timeout = 5s;
  return r;
}

TEST(HttpTransfer, GivesStatusBodyHeadersAndContentType) {
  Loopback server;
  auto request = get(server.url("/hello"));
  request.headers = {{"X-Who", "ann"}};
  auto response = plat::httpTransfer(request);
  ASSERT_TRUE(response.completed) << response.error;
  EXPECT_EQ(response.status, 201);
  EXPECT_EQ(response.body, "hi ann");
  // Header lookup ignores case.
  EXPECT_EQ(response.header("x-answer"), "42");
  EXPECT_EQ(response.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(response.errorKind, plat::HttpErrorKind::None);

  plat::HttpRequest post = get(server.url("/echo"));
  post.method = "POST";
  // The body holds a zero byte, which must go out and come back intact.
  post.body = std::string("a\0b", 3);
  auto echoed = plat::httpTransfer(post);
  EXPECT_EQ(echoed.body, post.body);
}

// Every way a transfer can fail, each ending with its own kind and nothing kept.
TEST(HttpTransfer, EachFailureEndsWithItsKind) {
  Loopback good;
  ScriptedServer silent(ScriptedServer::Mode::Silent);
  ScriptedServer trickle(ScriptedServer::Mode::Trickle);
  int closedPort = 0;
  {
    // Destroying this server at the block's end leaves a port with no listener, so connecting
    // there is expected to be refused.
    ScriptedServer gone(ScriptedServer::Mode::Silent);
    closedPort = gone.port();
  }
  auto local = [](int port) { return "http://127.0.0.1:" + std::to_string(port) + "/"; };
  struct Case {
    const char* what;
    plat::HttpRequest request;
    plat::HttpErrorKind kind;
  };
  auto withLimit = get(good.url("/big"));
  // /big sends 100000 bytes, far over the 1000-byte limit, whether the body is buffered or handed
  // to onData.
  withLimit.options.bodyLimit = 1000;
  auto streamedOverLimit = withLimit;
  streamedOverLimit.options.onData = [](std::string_view) { return true; };
  auto cancelled = get(good.url("/big"));
  // A progress callback that returns false aborts the transfer, as does an onData that returns
  // false below.
  cancelled.options.progress = [](int64_t, int64_t, int64_t, int64_t) { return false; };
  auto cancelledByReader = get(good.url("/big"));
  cancelledByReader.options.onData = [](std::string_view) { return false; };
  auto silentCall = get(local(silent.port()));
  // 300 ms lets both the silent and the trickling peer reach the timeout quickly.
  silentCall.options.timeout = 300ms;
  auto trickleCall = get(local(trickle.port()));
  trickleCall.options.timeout = 300ms;
  const Case cases[] = {
      {"refused", get(local(closedPort)), plat::HttpErrorKind::Refused},
      {"never answers", silentCall, plat::HttpErrorKind::Timeout},
      {"trickles forever", trickleCall, plat::HttpErrorKind::Timeout},
      {"body over the limit", withLimit, plat::HttpErrorKind::TooLarge},
      {"streamed body over the limit", streamedOverLimit, plat::HttpErrorKind::TooLarge},
      {"cancelled by progress", cancelled, plat::HttpErrorKind::Cancelled},
      {"cancelled by the reader", cancelledByReader, plat::HttpErrorKind::Cancelled},
  };
  for (const auto& c : cases) {
    auto response = plat::httpTransfer(c.request);
    EXPECT_FALSE(response.completed) << c.what;
    EXPECT_EQ(response.errorKind, c.kind) << c.what << ": " << response.error;
    EXPECT_FALSE(response.error.empty()) << c.what;
    // A failed transfer keeps no partial body, even when bytes had arrived.
    EXPECT_TRUE(response.body.empty()) << c.what;
  }
}

// A transfer without libcurl fails with why it could not be loaded: the loader's words, or the function it lacks.
TEST(HttpTransfer, ALibcurlThatCannotBeLoadedSaysWhy) {
  struct Case {
    const char* path;
    std::vector<std::string> said;  // what the error holds; nothing: no error
  };
  const Case cases[] = {
      {"libcurl-absent.so.4",
       {"libcurl-absent.so.4 could not be loaded: ", "libcurl-absent.so.4: cannot open shared object file"}},
      {"libm.so.6", {"libm.so.6 could not be loaded: it has no curl_global_init"}},
      {"libcurl.so.4", {}},
  };
  for (const auto& c : cases) {
    // Empty text means the library loaded. A library that loads without curl_global_init is
    // reported by that missing name.
    const std::string error = plat::detail::curlLoadError(c.path);
    EXPECT_EQ(error.empty(), c.said.empty()) << c.path << ": " << error;
    for (const auto& part : c.said) EXPECT_NE(error.find(part), std::string::npos) << c.path << ": " << error;
  }
}

TEST(HttpTransfer, ARedirectIsNotFollowedUnlessAsked) {
  Loopback server;
  auto response = plat::httpTransfer(get(server.url("/moved")));
  ASSERT_TRUE(response.completed);
  EXPECT_EQ(response.status, 302);
  EXPECT_EQ(response.header("Location"), "/hello");
  // Only /moved reached the server, so the redirect was not followed.
  EXPECT_EQ(server.paths(), (std::vector<std::string>{"/moved"}));

  auto follow = get(server.url("/moved"));
  follow.options.followRedirects = true;
  EXPECT_EQ(plat::httpTransfer(follow).status, 201);
}

TEST(HttpTransfer, CallsFromManyThreadsShareOneKeptConnectionAtATime) {
  Loopback server;
  // The connection counter spans the process, so the test compares the difference.
  uint64_t before = plat::httpConnectionsOpened();
  for (int i = 0; i < 25; ++i) ASSERT_EQ(plat::httpTransfer(get(server.url("/hello"))).status, 201);
  std::thread other([&] {
    for (int i = 0; i < 25; ++i) EXPECT_EQ(plat::httpTransfer(get(server.url("/hello"))).status, 201);
  });
  other.join();
  // Fifty calls from two threads used one client port and opened one connection.
  EXPECT_EQ(server.clientPorts().size(), 1u);
  EXPECT_EQ(plat::httpConnectionsOpened() - before, 1u);
}

TEST(HttpTransfer, AConnectionTheServerDroppedIsReplacedUnnoticed) {
  // The server closes each connection after one answer. Every next call finds its kept connection
  // dead, opens a new one and still completes.
  ScriptedServer server(ScriptedServer::Mode::AnswerThenDrop, ScriptedServer::jsonReply(R"({"n":1})"));
  std::string url = "http://127.0.0.1:" + std::to_string(server.port()) + "/x";
  for (int i = 0; i < 3; ++i) {
    auto response = plat::httpTransfer(get(url));
    ASSERT_TRUE(response.completed) << i << ": " << response.error;
    EXPECT_EQ(response.body, R"({"n":1})");
  }
  EXPECT_EQ(server.connections(), 3);
}

}  // namespace
