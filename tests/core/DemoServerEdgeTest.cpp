// The server's HTTP edge bounds what it reads before it reads it: a line or header past its limit is refused without
// reading on, a connection that trickles its request holds no thread a login needs, uploads are capped and lie on
// disk, and kept connections and "Connection: close" behave as before. Over real sockets on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "KeptUploads.h"
#include "MultipartReader.h"
#include "support/platform/TestContext.h"

namespace {

using Json = nlohmann::json;

// One client connection, as bare as a hostile peer's.
class EdgeSocket {
 public:
  explicit EdgeSocket(int port) : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~EdgeSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  EdgeSocket(const EdgeSocket&) = delete;
  EdgeSocket& operator=(const EdgeSocket&) = delete;

  bool connected() const { return connected_; }
  int fd() const { return fd_; }
  bool send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }
  // Sends the head and then the filler up to `total` bytes while reading what comes back, until all are sent, the
  // server answers or it ends the exchange; what was sent. What the server answered is kept for reply().
  size_t sendWhileReading(const std::string& head, char filler, size_t total) {
    size_t sent = 0;
    const std::string chunk(64 * 1024, filler);
    while (sent < total) {
      pollfd p{fd_, POLLIN | POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0) continue;
      if (p.revents & POLLIN) {
        char buffer[4096];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return sent;
        received_.append(buffer, static_cast<size_t>(n));
        if (received_.find("\r\n\r\n") != std::string::npos) return sent;
      } else if (p.revents & POLLOUT) {
        const std::string_view next =
            sent < head.size() ? std::string_view(head).substr(sent) : std::string_view(chunk).substr(0, total - sent);
        const ssize_t n = ::send(fd_, next.data(), std::min(next.size(), chunk.size()), MSG_NOSIGNAL);
        if (n <= 0) return sent;
        sent += static_cast<size_t>(n);
      } else {
        return sent;
      }
    }
    return sent;
  }
  // One whole reply (its head, and its body by Content-Length), or what came before the connection ended.
  std::string reply() {
    for (;;) {
      const size_t headEnd = received_.find("\r\n\r\n");
      if (headEnd != std::string::npos) {
        const size_t at = received_.find("Content-Length: ");
        const size_t length = at == std::string::npos || at > headEnd ? 0 : std::stoul(received_.substr(at + 16));
        if (received_.size() >= headEnd + 4 + length) {
          std::string one = received_.substr(0, headEnd + 4 + length);
          received_.erase(0, one.size());
          return one;
        }
      }
      char buffer[4096];
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return std::exchange(received_, "");
      received_.append(buffer, static_cast<size_t>(n));
    }
  }
  // Sends a header line every tenth of a second, never the blank line that ends the head, until the server closes the
  // connection or `lines` are sent: whether it closed it. Never silent long enough for the idle time-out.
  bool tricklesUntilClosed(int lines) {
    for (int i = 0; i < lines; ++i) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char buffer[256];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n <= 0) return true;
      } else if (!send("X-Trickle: " + std::to_string(i) + "\r\n")) {
        return true;
      }
    }
    return false;
  }
  // Whether the server closed the connection (read to its end).
  bool closedByServer() {
    char buffer[256];
    for (;;) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return true;
    }
  }

 private:
  int fd_;
  bool connected_ = false;
  std::string received_;
};

std::string edgeGet(const std::string& target, const std::string& extra = "") {
  return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra + "\r\n";
}

std::string edgeLogin() { return edgeGet("/api.do?service=userService&method=login&params=%7B%7D"); }

int edgeStatus(const std::string& reply) { return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0; }

std::string edgeBody(const std::string& reply) {
  const size_t at = reply.find("\r\n\r\n");
  return at == std::string::npos ? "" : reply.substr(at + 4);
}

std::string edgeMultipart(const std::string& path, const std::string& bytes) {
  const std::string boundary = "edge-boundary-1234";
  const std::string body = "--" + boundary +
                           "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"photo.jpg\"\r\n"
                           "Content-Type: image/jpeg\r\n\r\n" +
                           bytes + "\r\n--" + boundary + "--\r\n";
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary=" + boundary +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::vector<std::string> edgeFilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

class DemoServerEdgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = testing_support::makeTempDir("edge-test-");
    ASSERT_FALSE(home_.empty());
    folder_ = home_ / "uploads";
    server_.setUploadFolder(folder_.string());
    server_.on("userService", "login", demo::kAnyone, [](const demo::ApiRequest&) {
      return demo::ApiReply::success({{"userId", "u-1"}});
    });
    server_.enableUploads();
    ASSERT_TRUE(server_.start());
  }
  void TearDown() override {
    server_.stop();
    std::error_code ec;
    std::filesystem::remove_all(home_, ec);
  }
  // The server again, its heads given `deadline`.
  void restartWithHeadDeadline(std::chrono::milliseconds deadline) {
    server_.stop();
    server_.setHeadDeadline(deadline);
    ASSERT_TRUE(server_.start());
  }
  // A login on a connection of its own: its reply.
  std::string logIn() {
    EdgeSocket socket(server_.port());
    EXPECT_TRUE(socket.send(edgeLogin()));
    return socket.reply();
  }

  std::filesystem::path home_;
  std::filesystem::path folder_;
  demo::ApiServer server_;
};

// A request line or a header line of 64 MB is refused once it passes what the server holds of a head: the server
// stops reading it (the sender cannot put the whole line through) and answers the next login.
TEST_F(DemoServerEdgeTest, ALineFarBeyondTheHeadLimitIsRefusedAndTheServerGoesOnAnswering) {
  constexpr size_t kLine = 64 * 1024 * 1024;
  const struct {
    const char* what;
    std::string head;
    int refusal;
  } cases[] = {
      {"a request line", "GET /api.do?service=userService&method=login&params=", 414},
      {"a header line", "GET /api.do HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Long: ", 431},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EdgeSocket socket(server_.port());
    ASSERT_TRUE(socket.connected());
    EXPECT_LT(socket.sendWhileReading(c.head, 'a', kLine), kLine);
    const std::string reply = socket.reply();
    // The refusal, unless the close overtook it.
    if (!reply.empty()) {
      EXPECT_EQ(edgeStatus(reply), c.refusal) << reply.substr(0, 200);
    }
    EXPECT_EQ(edgeStatus(logIn()), 200);
  }
}

// A call whose address fills nearly all the head limit is read and answered: the limit refuses only what no call
// needs.
TEST_F(DemoServerEdgeTest, ACallWithinTheHeadLimitIsAnswered) {
  std::string escaped;
  while (escaped.size() < demo::kMostHeadBytes - 2048) escaped += "%E6%9E%97";
  EdgeSocket socket(server_.port());
  ASSERT_TRUE(socket.send(edgeGet("/api.do?service=userService&method=login&params=%22" + escaped + "%22")));
  const std::string reply = socket.reply();
  ASSERT_EQ(edgeStatus(reply), 200) << reply.substr(0, 200);
  EXPECT_EQ(Json::parse(edgeBody(reply), nullptr, false).value("code", ""), "SUCCESS");
}

// Thirty-two connections that each sent a byte of their request hold nothing a login needs: it is answered while all
// of them are open, and each of them is answered too once it sends the rest.
TEST_F(DemoServerEdgeTest, TricklingSendersDoNotHoldBackALogin) {
  constexpr int kSenders = 32;
  const std::string request = edgeLogin();
  std::vector<std::unique_ptr<EdgeSocket>> senders;
  for (int i = 0; i < kSenders; ++i) {
    senders.push_back(std::make_unique<EdgeSocket>(server_.port()));
    ASSERT_TRUE(senders.back()->connected());
  }
  for (size_t at = 0; at < 3; ++at) {
    for (auto& sender : senders) ASSERT_TRUE(sender->send(request.substr(at, 1)));
  }
  const std::string login = logIn();
  EXPECT_EQ(edgeStatus(login), 200);
  EXPECT_NE(edgeBody(login).find("SUCCESS"), std::string::npos);
  for (auto& sender : senders) {
    ASSERT_TRUE(sender->send(request.substr(3)));
    EXPECT_EQ(edgeStatus(sender->reply()), 200);
  }
}

// More connections than the server serves at once, each trickling a header line at a time, hold no login back: the
// login is answered while they trickle, made room for by the connection that has waited longest. Their heads'
// deadline is far off here, so that only the room made lets the login in; the newest still gets its answer.
TEST_F(DemoServerEdgeTest, MoreTricklingConnectionsThanSlotsHoldNoLoginBack) {
  restartWithHeadDeadline(std::chrono::hours(1));
  constexpr int kTricklers = 140;
  static_assert(kTricklers > static_cast<int>(demo::kMostConnections));
  const std::string head = "GET /api.do?service=userService&method=login&params=%7B%7D HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  std::vector<std::unique_ptr<EdgeSocket>> tricklers;
  std::vector<bool> open(kTricklers, true);
  for (int i = 0; i < kTricklers; ++i) {
    tricklers.push_back(std::make_unique<EdgeSocket>(server_.port()));
    ASSERT_TRUE(tricklers.back()->connected());
    ASSERT_TRUE(tricklers.back()->send(head));
  }
  EdgeSocket login(server_.port());
  ASSERT_TRUE(login.send(edgeLogin()));
  // A header line from each trickler still open every tenth of a second, until the login's answer comes: without
  // room made it would never come, as none of them is ever silent for long.
  bool answered = false;
  for (int round = 0; round < 600 && !answered; ++round) {
    pollfd p{login.fd(), POLLIN, 0};
    answered = ::poll(&p, 1, 100) > 0;
    for (int i = 0; i < kTricklers && !answered; ++i) {
      if (open[i]) open[i] = tricklers[i]->send("X-Trickle: " + std::to_string(round) + "\r\n");
    }
  }
  ASSERT_TRUE(answered) << "no answer to the login while " << kTricklers << " connections trickled";
  const std::string reply = login.reply();
  EXPECT_EQ(edgeStatus(reply), 200) << reply.substr(0, 200);
  EXPECT_NE(edgeBody(reply).find("SUCCESS"), std::string::npos);
  EXPECT_TRUE(tricklers.front()->closedByServer());
  ASSERT_TRUE(tricklers.back()->send("\r\n"));
  EXPECT_EQ(edgeStatus(tricklers.back()->reply()), 200);
}

// A connection whose head is not in by its deadline is closed however steadily it trickles, be it a new connection
// or a kept one after its first answer; a whole request after it is answered.
TEST_F(DemoServerEdgeTest, AHeadNotInByItsDeadlineIsClosedHoweverSteadilyItTrickles) {
  restartWithHeadDeadline(std::chrono::milliseconds(300));
  // Three hundred lines take thirty seconds, three times the idle time-out: only the deadline closes the connection.
  constexpr int kLines = 300;
  {
    SCOPED_TRACE("a new connection");
    EdgeSocket socket(server_.port());
    ASSERT_TRUE(socket.send("GET /api.do?service=userService&method=login HTTP/1.1\r\n"));
    EXPECT_TRUE(socket.tricklesUntilClosed(kLines));
  }
  {
    SCOPED_TRACE("a kept connection");
    EdgeSocket socket(server_.port());
    ASSERT_TRUE(socket.send(edgeLogin()));
    EXPECT_EQ(edgeStatus(socket.reply()), 200);
    ASSERT_TRUE(socket.send("GET /api.do?service=userService&method=login HTTP/1.1\r\n"));
    EXPECT_TRUE(socket.tricklesUntilClosed(kLines));
  }
  EXPECT_EQ(edgeStatus(logIn()), 200);
}

// A kept connection serves call after call; with "Connection: close" each reply says so and its connection ends.
TEST_F(DemoServerEdgeTest, KeptConnectionsAndConnectionCloseBehave) {
  std::mutex mutex;
  std::vector<int> ports;
  server_.setObserver([&](const demo::ApiRequest& request, const demo::ApiReply&, bool) {
    std::lock_guard lock(mutex);
    ports.push_back(request.remotePort);
  });
  {
    EdgeSocket socket(server_.port());
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(socket.send(edgeLogin()));
      const std::string reply = socket.reply();
      EXPECT_EQ(edgeStatus(reply), 200);
      EXPECT_EQ(reply.find("Connection: close"), std::string::npos) << reply;
    }
  }
  {
    std::lock_guard lock(mutex);
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0], ports[2]);
  }
  server_.setKeepsConnections(false);
  EdgeSocket socket(server_.port());
  ASSERT_TRUE(socket.send(edgeLogin()));
  const std::string reply = socket.reply();
  EXPECT_EQ(edgeStatus(reply), 200);
  EXPECT_NE(reply.find("Connection: close"), std::string::npos) << reply;
  EXPECT_TRUE(socket.closedByServer());
}

// A picture is kept on disk in the server's owner-only folder under its new name; one past the size a file may have
// is refused and leaves nothing behind, and so is one announced past what any request may carry, unread.
TEST_F(DemoServerEdgeTest, UploadsAreKeptOnDiskWithinTheirSize) {
  const std::string picture(300 * 1024, 'p');
  EdgeSocket socket(server_.port());
  ASSERT_TRUE(socket.send(edgeMultipart("/uploadImage.do?type=1", picture)));
  const Json kept = Json::parse(edgeBody(socket.reply()), nullptr, false);
  const std::string newName = kept.value("newName", "");
  ASSERT_FALSE(newName.empty()) << kept;
  EXPECT_EQ(kept.value("size", 0u), picture.size());
  EXPECT_EQ(kept.value("oldName", ""), "photo.jpg");
  EXPECT_EQ(edgeFilesIn(folder_), std::vector<std::string>{newName});
  std::ifstream file(folder_ / newName, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()), picture);
  EXPECT_EQ(server_.storedFile(newName), picture);
  EXPECT_EQ(testing_support::fileMode(folder_), 0700);

  EdgeSocket large(server_.port());
  ASSERT_TRUE(large.send(edgeMultipart("/uploadImage.do?type=1", std::string(demo::kMostUploadBytes + 1, 'q'))));
  EXPECT_EQ(edgeStatus(large.reply()), 413);
  EdgeSocket announced(server_.port());
  ASSERT_TRUE(
      announced.send("POST /uploadImage.do HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; "
                     "boundary=b\r\nContent-Length: 10000000000\r\n\r\n--b\r\n"));
  EXPECT_EQ(edgeStatus(announced.reply()), 413);
  EXPECT_EQ(edgeFilesIn(folder_), std::vector<std::string>{newName});
  EXPECT_EQ(edgeStatus(logIn()), 200);
}

// Past the count or the bytes the kept uploads may reach, the oldest are dropped to make room, from the disk too.
TEST(DemoKeptUploads, TheOldestAreDroppedToKeepTheCaps) {
  const std::filesystem::path home = testing_support::makeTempDir("edge-kept-");
  ASSERT_FALSE(home.empty());
  const std::filesystem::path folder = home / "kept";
  const struct {
    const char* what;
    demo::KeptUploads::Limits limits;
    std::vector<size_t> sizes;
    std::vector<bool> keptAfter;
  } cases[] = {
      {"count", {100, 3, 1000, 0}, {10, 10, 10, 10}, {false, true, true, true}},
      {"bytes", {100, 10, 100, 0}, {60, 30, 50, 40}, {false, false, true, true}},
      {"one too large", {50, 10, 100, 0}, {51, 10}, {false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    demo::KeptUploads kept(c.limits);
    ASSERT_TRUE(kept.open(folder));
    std::vector<std::string> names;
    for (size_t size : c.sizes) {
      auto one = kept.keepBytes(std::string(size, 'k'));
      names.push_back(one ? one->newName : "");
    }
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(!names[i].empty() && kept.read(names[i]).has_value(), c.keptAfter[i]) << i;
      if (!names[i].empty()) {
        EXPECT_EQ(std::filesystem::exists(folder / names[i]), c.keptAfter[i]) << i;
      }
    }
    kept.close();
    EXPECT_TRUE(edgeFilesIn(folder).empty());
  }
  // A folder a run that was cut short left is emptied of what that run kept, and of nothing else.
  std::ofstream(folder / (std::string(32, 'a') + ".jpg")) << "x";
  std::ofstream(folder / (".part-" + std::string(32, 'b'))) << "x";
  std::ofstream(folder / "notes.txt") << "mine";
  demo::KeptUploads later;
  ASSERT_TRUE(later.open(folder));
  EXPECT_EQ(edgeFilesIn(folder), std::vector<std::string>{"notes.txt"});
  // Without a folder, a private temporary one, gone at the close.
  demo::KeptUploads temporary;
  ASSERT_TRUE(temporary.open({}));
  auto part = temporary.newPartFile();
  ASSERT_TRUE(part);
  const auto scratch = part->parent_path();
  EXPECT_EQ(testing_support::fileMode(scratch), 0700);
  temporary.close();
  EXPECT_FALSE(std::filesystem::exists(scratch));
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

// An upload a record names is out of the room the others share, and never dropped. That room drops its oldest once
// their grace is over; when only uploads within their grace could make room, the new upload is refused and nothing
// is dropped. The first user to link an upload owns it while it is kept.
TEST(DemoKeptUploads, NamedUploadsAreKeptAndTheirFirstLinkOwnsThem) {
  const std::filesystem::path home = testing_support::makeTempDir("edge-named-");
  ASSERT_FALSE(home.empty());
  demo::KeptUploads kept({100, 3, 1000, 60});
  ASSERT_TRUE(kept.open(home / "kept"));
  long long now = 0;
  kept.useClock([&now] { return now; });
  std::mutex world;
  std::set<std::string> named;
  kept.keepNamed(world, [&named] { return named; });
  const auto keep = [&kept](demo::KeptUploads::Refusal* why = nullptr) {
    auto one = kept.keepBytes("picture", why);
    return one ? one->newName : "";
  };
  const std::string a = keep(), b = keep(), c = keep();
  named = {a};
  now = 10;
  const std::string d = keep();
  ASSERT_FALSE(d.empty()) << "a named upload leaves the room";
  now = 20;
  demo::KeptUploads::Refusal why = demo::KeptUploads::Refusal::Failed;
  EXPECT_EQ(keep(&why), "");
  EXPECT_EQ(why, demo::KeptUploads::Refusal::Full);
  auto files = edgeFilesIn(home / "kept");
  std::sort(files.begin(), files.end());
  std::vector<std::string> expected = {a, b, c, d};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files, expected);

  now = 60;
  const std::string e = keep();
  ASSERT_FALSE(e.empty()) << "the oldest past its grace made room";
  EXPECT_TRUE(kept.holds(a));
  EXPECT_FALSE(kept.holds(b));
  EXPECT_TRUE(kept.holds(c) && kept.holds(d));
  const auto held = kept.measure({a, b, c, "elsewhere.jpg"});
  EXPECT_EQ(held.files, 2u);
  EXPECT_EQ(held.bytes, 2 * std::string("picture").size());

  EXPECT_TRUE(kept.linkable(a, "u-1") && kept.linkable(a, "u-2"));
  kept.claim(a, "u-1");
  kept.claim(a, "u-2");
  EXPECT_TRUE(kept.linkable(a, "u-1"));
  EXPECT_FALSE(kept.linkable(a, "u-2"));
  EXPECT_FALSE(kept.linkable(a, ""));
  EXPECT_FALSE(kept.linkable(b, "u-1"));
  // Once nothing names it, an owned upload goes like any other.
  kept.claim(c, "u-1");
  named = {c, d, e};
  now = 200;
  EXPECT_FALSE(keep().empty());
  EXPECT_FALSE(keep().empty());
  named = {d, e};
  EXPECT_FALSE(keep().empty());
  EXPECT_FALSE(kept.holds(a)) << "its owner's, and named no more";
  EXPECT_FALSE(kept.holds(c));
  EXPECT_FALSE(kept.linkable(c, "u-1"));
  kept.close();
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

// Over HTTP, an upload that only uploads within their grace could make room for is refused with its code, and what
// was kept stays; what records name is out of that room.
TEST_F(DemoServerEdgeTest, AnUploadOnlyUploadsInTheirGraceCouldMakeRoomForIsRefused) {
  std::mutex world;
  bool allNamed = false;
  server_.uploads().keepNamed(world, [&] {
    std::set<std::string> all;
    if (allNamed) {
      for (const auto& name : edgeFilesIn(folder_)) all.insert(name);
    }
    return all;
  });
  const auto send = [this](const std::string& bytes) {
    EdgeSocket socket(server_.port());
    EXPECT_TRUE(socket.send(edgeMultipart("/uploadImage.do?type=1", bytes)));
    return socket.reply();
  };
  std::string first;
  for (size_t i = 0; i < demo::kMostKeptUploads; ++i) {
    const std::string reply = send("picture " + std::to_string(i));
    ASSERT_EQ(edgeStatus(reply), 200) << i;
    if (first.empty()) first = Json::parse(edgeBody(reply), nullptr, false).value("newName", "");
  }
  const std::string reply = send("one more");
  EXPECT_EQ(edgeStatus(reply), 507);
  EXPECT_EQ(Json::parse(edgeBody(reply), nullptr, false).value("code", ""), "UPLOADS_FULL");
  EXPECT_EQ(server_.storedFile(first), "picture 0");
  EXPECT_EQ(edgeFilesIn(folder_).size(), demo::kMostKeptUploads);

  allNamed = true;
  EXPECT_EQ(edgeStatus(send("named room")), 200);
  EXPECT_EQ(edgeFilesIn(folder_).size(), demo::kMostKeptUploads + 1);
}

// A form reads the same whichever way its bytes are cut on the wire.
TEST(DemoMultipartReader, PartsReadTheSameWhateverTheChunks) {
  const std::string body =
      "preamble\r\n--xyz\r\nContent-Disposition: form-data; name=\"service\"\r\n\r\nuserService\r\n"
      "--xyz\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a b.jpg\"\r\nContent-Type: image/jpeg\r\n\r\n"
      "\r\n--xy\r\n-xyz\r\n--xyz--\r\nepilogue";
  for (size_t chunk : {body.size(), size_t{1}, size_t{3}, size_t{7}}) {
    SCOPED_TRACE(chunk);
    std::vector<std::string> seen;
    demo::MultipartReader reader("xyz",
                                 {[&](const demo::MultipartReader::PartHead& head) {
                                    seen.push_back(head.name + "|" + head.fileName + "|" + head.contentType + "|");
                                    return true;
                                  },
                                  [&](std::string_view bytes) {
                                    seen.back() += bytes;
                                    return true;
                                  },
                                  [] { return true; }});
    for (size_t at = 0; at < body.size(); at += chunk) ASSERT_TRUE(reader.feed(body.substr(at, chunk)));
    EXPECT_TRUE(reader.finished());
    EXPECT_EQ(seen, (std::vector<std::string>{"service|||userService", "file|a b.jpg|image/jpeg|\r\n--xy\r\n-xyz"}));
  }
  EXPECT_EQ(demo::MultipartReader::boundaryOf("multipart/form-data; boundary=\"q r\""), "q r");
  EXPECT_FALSE(demo::MultipartReader::boundaryOf("application/x-www-form-urlencoded"));
}

}  // namespace
