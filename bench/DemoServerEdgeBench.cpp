// The demo server's HTTP edge under hostile loads, as the simulator embeds it (its uploads kept in a folder): a 64 MB
// header line, thirty-two connections trickling their requests byte by byte around a login, sixteen 8 MB uploads at
// once (past the size a picture may have) and sixteen 2 MB pictures kept. Each reports how far the process's peak
// resident memory rose above its resident memory before the load ("peakGrowthMB"), the peak reset first (Linux's
// clear_refs); the peers send from one small buffer, so the figure is the server's. The goal is a few MB at most.
// BM_EdgeLoginWhileTrickling/N times a login on a new connection while N connections trickle a header line each a
// tenth of a second, each opened again as soon as the server closes it; past the slots the server serves at once,
// the login must still be answered in about the time it takes alone (/0).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DemoServer.h"

namespace {

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
double edgeBenchStatusKb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1);
  }
  return 0;
}

class EdgeBenchPeer {
 public:
  explicit EdgeBenchPeer(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~EdgeBenchPeer() {
    if (fd_ >= 0) ::close(fd_);
  }
  EdgeBenchPeer(const EdgeBenchPeer&) = delete;
  EdgeBenchPeer& operator=(const EdgeBenchPeer&) = delete;

  bool send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return fd_ >= 0;
  }
  // Sends the head, then `total` filler bytes from one small buffer and the tail, reading meanwhile; stops at the
  // server's answer or close. The status answered (0 for none).
  int sendAndRead(const std::string& head, size_t total, const std::string& tail) {
    static const std::string filler(64 * 1024, 'a');
    if (!send(head)) return status();
    size_t sent = 0;
    while (fd_ >= 0 && sent < total) {
      pollfd p{fd_, POLLIN | POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0) continue;
      if (p.revents & POLLIN) return status();
      if (!(p.revents & POLLOUT)) return status();
      const ssize_t n = ::send(fd_, filler.data(), std::min(filler.size(), total - sent), MSG_NOSIGNAL);
      if (n <= 0) return status();
      sent += static_cast<size_t>(n);
    }
    send(tail);
    return status();
  }
  bool open() const { return fd_ >= 0; }
  // The status of the reply that comes next (0 when none does).
  int status() {
    std::string head;
    char buffer[4096];
    while (fd_ >= 0 && head.find("\r\n") == std::string::npos) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      head.append(buffer, static_cast<size_t>(n));
    }
    return head.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(head.c_str() + 9) : 0;
  }

 private:
  int fd_;
};

std::string edgeBenchLogin() {
  return "GET /api.do?service=userService&method=login&params=%7B%22accountNo%22%3A%2213800138001%22%7D HTTP/1.1\r\n"
         "Host: 127.0.0.1\r\n\r\n";
}

std::string edgeBenchUploadHead(size_t bytes, std::string& tail) {
  const std::string boundary = "edge-bench-boundary";
  const std::string partHead = "--" + boundary +
                               "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"photo.jpg\"\r\n"
                               "Content-Type: image/jpeg\r\n\r\n";
  tail = "\r\n--" + boundary + "--\r\n";
  return "POST /uploadImage.do?type=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=" +
         boundary + "\r\nContent-Length: " + std::to_string(partHead.size() + bytes + tail.size()) + "\r\n\r\n" +
         partHead;
}

// Runs the load against a started demo server, its uploads in a folder of its own, and reports the peak's growth.
void edgeBenchMeasure(benchmark::State& state, const std::function<bool(int port)>& load) {
  char pattern[] = "/tmp/edge-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  {
    demo::DemoServer server((std::filesystem::path(pattern) / "uploads").string());
    if (!server.start()) return state.SkipWithError("the demo server did not start");
    server.waitForWorld();
    bool ok = true;
    double growth = 0;
    for (auto _ : state) {
      std::ofstream("/proc/self/clear_refs") << "5";
      const double before = edgeBenchStatusKb("VmRSS");
      ok = load(server.port()) && ok;
      growth = (edgeBenchStatusKb("VmHWM") - before) / 1024.0;
    }
    state.counters["peakGrowthMB"] = growth;
    if (!ok) state.SkipWithError("the server did not answer as the edge should");
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}

void BM_EdgeHeaderLine64MB(benchmark::State& state) {
  edgeBenchMeasure(state, [](int port) {
    EdgeBenchPeer peer(port);
    const int refused = peer.sendAndRead("GET /api.do HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: ", 64 << 20, "\r\n\r\n");
    EdgeBenchPeer next(port);
    return (refused == 431 || refused == 0) && next.send(edgeBenchLogin()) && next.status() == 200;
  });
}
BENCHMARK(BM_EdgeHeaderLine64MB)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EdgeTricklingSenders(benchmark::State& state) {
  edgeBenchMeasure(state, [](int port) {
    const std::string request = "GET /api.do?service=userService&method=getVersion HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
                                std::string("X-Pad: ") + std::string(2000, 'p') + "\r\n\r\n";
    std::vector<std::unique_ptr<EdgeBenchPeer>> senders;
    for (int i = 0; i < 32; ++i) senders.push_back(std::make_unique<EdgeBenchPeer>(port));
    bool ok = true;
    for (size_t at = 0; at + 1 < request.size(); ++at) {
      for (auto& sender : senders) ok = sender->send(request.substr(at, 1)) && ok;
    }
    EdgeBenchPeer login(port);
    ok = login.send(edgeBenchLogin()) && login.status() == 200 && ok;
    for (auto& sender : senders) ok = sender->send(request.substr(request.size() - 1)) && sender->status() > 0 && ok;
    return ok;
  });
}
BENCHMARK(BM_EdgeTricklingSenders)->Iterations(1)->Unit(benchmark::kMillisecond);

// Connections that trickle a request's head, a header line each every tenth of a second and never its end, on a
// thread of their own; one the server closes is opened again at the next round, as a persistent peer would.
class EdgeBenchTrickle {
 public:
  EdgeBenchTrickle(int port, int count) : port_(port) {
    for (int i = 0; i < count; ++i) peers_.push_back(opened());
    thread_ = std::thread([this] { run(); });
  }
  ~EdgeBenchTrickle() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  EdgeBenchTrickle(const EdgeBenchTrickle&) = delete;
  EdgeBenchTrickle& operator=(const EdgeBenchTrickle&) = delete;

  // How many times the server closed one of them.
  long reopened() const { return reopened_; }

 private:
  std::unique_ptr<EdgeBenchPeer> opened() const {
    auto peer = std::make_unique<EdgeBenchPeer>(port_);
    peer->send("GET /api.do?service=userService&method=getVersion HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    return peer;
  }
  void run() {
    std::unique_lock lock(mutex_);
    for (long round = 0; !wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; }); ++round) {
      for (auto& peer : peers_) {
        if (peer->open() && peer->send("X-Trickle: " + std::to_string(round) + "\r\n")) continue;
        peer = opened();
        ++reopened_;
      }
    }
  }

  const int port_;
  std::vector<std::unique_ptr<EdgeBenchPeer>> peers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::atomic<long> reopened_{0};
  std::thread thread_;
};

void BM_EdgeLoginWhileTrickling(benchmark::State& state) {
  char pattern[] = "/tmp/edge-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return state.SkipWithError("no temporary folder");
  {
    demo::DemoServer server((std::filesystem::path(pattern) / "uploads").string());
    if (!server.start()) return state.SkipWithError("the demo server did not start");
    server.waitForWorld();
    const std::string login =
        "GET /api.do?service=userService&method=login&params=%7B%22accountNo%22%3A%2213800138001%22%2C%22password%22%3A"
        "%22demo1234%22%7D HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    EdgeBenchTrickle trickle(server.port(), static_cast<int>(state.range(0)));
    bool ok = true;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      EdgeBenchPeer peer(server.port());
      ok = peer.send(login) && peer.status() == 200 && ok;
      state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      // The logins spread over two seconds, untimed between them, so that they meet some twenty rounds of trickling
      // and the peers opened again after the server closed them.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    state.counters["tricklersClosed"] = static_cast<double>(trickle.reopened());
    if (!ok) state.SkipWithError("a login was not answered");
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_EdgeLoginWhileTrickling)
    ->Arg(0)
    ->Arg(32)
    ->Arg(140)
    ->Arg(256)
    ->UseManualTime()
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// Sixteen uploads of `bytes` each at once; whether each got `status`.
bool edgeBenchUploads(int port, size_t bytes, int status) {
  std::vector<int> statuses(16);
  std::vector<std::thread> peers;
  for (size_t i = 0; i < statuses.size(); ++i) {
    peers.emplace_back([&, i] {
      EdgeBenchPeer peer(port);
      std::string tail;
      const std::string head = edgeBenchUploadHead(bytes, tail);
      statuses[i] = peer.sendAndRead(head, bytes, tail);
    });
  }
  for (auto& peer : peers) peer.join();
  bool ok = true;
  for (int s : statuses) ok = ok && s == status;
  return ok;
}

void BM_EdgeSixteenUploadsOf8MB(benchmark::State& state) {
  edgeBenchMeasure(state, [](int port) { return edgeBenchUploads(port, 8 << 20, 413); });
}
BENCHMARK(BM_EdgeSixteenUploadsOf8MB)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EdgeSixteenPicturesOf2MBKept(benchmark::State& state) {
  edgeBenchMeasure(state, [](int port) { return edgeBenchUploads(port, 2 << 20, 200); });
}
BENCHMARK(BM_EdgeSixteenPicturesOf2MBKept)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
