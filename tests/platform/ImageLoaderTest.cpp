/*
 * Tests the shared image loader end to end against a local HTTP server. Each test makes a
 * TestContext and a PictureServer, whose handlers count requests per path. It then issues loads
 * whose completions go to an Outcome, drives the loop with runUntilIdle or advance, and checks
 * both the answers and the server's counts. A load answered from memory returns id 0 and calls its
 * completion before returning; any other load returns a nonzero id and is answered only once the
 * loop runs. The last tests cover ImageCache's memory budget and loadImageInto's placeholder.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <mutex>
#include <thread>

#include "platform/graphics/Image.h"
#include "platform/standins/imageloader/ImageCache.h"
#include "platform/standins/imageloader/ImageLoader.h"
#include "platform/standins/imageloader/ImageLoading.h"
#include "support/platform/TestContext.h"

using namespace plat;
using testing_support::TestContext;

namespace {

// Builds a w × h picture whose pixels vary with position, with the low byte set to 0xFF, and
// returns its PNG bytes. The same size always gives the same bytes, so the progress test can call
// it again to learn the expected length.
std::string picture(int w, int h) {
  auto img = std::make_shared<Image>(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img->setPixel(x, y, static_cast<uint32_t>(x * 7919 + y * 104729) << 8 | 0xFF);
  return img->pngData();
}

// A picture server on 127.0.0.1 that counts the requests of every path.
class PictureServer {
 public:
  PictureServer() {
    // Any word-character name is served as the same 4 × 3 PNG, so each test can use its own
    // address and get its own cache entry.
    server_.Get(R"(/pic/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content(picture(4, 3), "image/png");
    });
    // The progress test compares its final expected size with the byte count of this 300 × 200
    // PNG.
    server_.Get("/big.png", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content(picture(300, 200), "image/png");
    });
    // A 404 that still carries a text body, as opposed to the bodiless 404 of /gone.
    server_.Get("/missing.png", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.status = 404;
      res.set_content("not here", "text/plain");
    });
    // Each distinct /gone name is counted separately, which lets the failure-memory test fill the
    // list of remembered failures with different addresses.
    server_.Get(R"(/gone/(\w+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.status = 404;
    });
    // Status 200 but a text body: the failure test expects this to be reported as a failure, just
    // like a 404.
    server_.Get("/text", [this](const httplib::Request& req, httplib::Response& res) {
      count(req.path);
      res.set_content("hello", "text/plain");
    });
    // Binds a port chosen by the system on loopback before the thread starts, so url() is already
    // valid when the constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() is lost on a server that has not started listening yet.
    while (!server_.is_running()) std::this_thread::yield();
  }
  // Stops and then joins, so no handler runs after the counts are destroyed. The
  // unreachable-server test destroys one of these to get an address nobody answers.
  ~PictureServer() {
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  // Takes the lock because handlers count on the server's threads. operator[] inserts a zero for a
  // path never requested, so such a path reads 0.
  int requests(const std::string& path) {
    std::lock_guard lock(mutex_);
    return counts_[path];
  }

 private:
  void count(const std::string& path) {
    std::lock_guard lock(mutex_);
    ++counts_[path];
  }
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::map<std::string, int> counts_;
};

// The completion captures this, so the Outcome must outlive every load that may still answer it.
// Each test keeps it on its stack until the loop has gone idle.
struct Outcome {
  int calls = 0;
  ImageLoadResult last;
  ImageLoadCompletion sink() {
    return [this](const ImageLoadResult& r) {
      ++calls;
      last = r;
    };
  }
};

}  // namespace

TEST(ImageLoader, DownloadsOnceThenServesFromMemoryAndDisk) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  auto owner = ImageLoader::newOwner();
  const std::string url = server.url("/pic/a.png");

  Outcome first;
  // The first load must not answer synchronously, because nothing is cached yet. Its cacheType of
  // None marks a network result.
  EXPECT_NE(loader.load(url, ImageLoadOptions::None, owner, {}, first.sink()), 0u);
  EXPECT_EQ(first.calls, 0);
  t.runUntilIdle();
  ASSERT_EQ(first.calls, 1);
  ASSERT_TRUE(first.last.image);
  EXPECT_EQ(first.last.image->size(), (Size{4, 3}));
  EXPECT_EQ(first.last.cacheType, ImageCacheType::None);
  EXPECT_EQ(first.last.url, url);

  Outcome again;
  // A memory hit answers inside load() with id 0 and hands back the very same shared Image.
  EXPECT_EQ(loader.load(url, ImageLoadOptions::None, owner, {}, again.sink()), 0u);
  ASSERT_EQ(again.calls, 1);
  EXPECT_EQ(again.last.cacheType, ImageCacheType::Memory);
  EXPECT_EQ(again.last.image, first.last.image);

  // With memory cleared, the next load goes to disk asynchronously. The server still sees only one
  // request in total.
  loader.cache().clearMemory();
  Outcome fromDisk;
  loader.load(url, ImageLoadOptions::None, owner, {}, fromDisk.sink());
  t.runUntilIdle();
  ASSERT_EQ(fromDisk.calls, 1);
  EXPECT_EQ(fromDisk.last.cacheType, ImageCacheType::Disk);
  EXPECT_EQ(fromDisk.last.image->size(), (Size{4, 3}));

  EXPECT_EQ(server.requests("/pic/a.png"), 1);
  EXPECT_EQ(loader.cache().diskPath(url).parent_path(), t.homePath() / "app" / "Library" / "Caches" / "ImageCache");
}

TEST(ImageLoader, RequestsForOneAddressShareOneDownload) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  Outcome a, b;
  // Two owners asking for one address are both answered, with one shared Image and one request.
  loader.load(server.url("/pic/s.png"), ImageLoadOptions::None, ImageLoader::newOwner(), {}, a.sink());
  loader.load(server.url("/pic/s.png"), ImageLoadOptions::None, ImageLoader::newOwner(), {}, b.sink());
  t.runUntilIdle();
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(a.last.image, b.last.image);
  EXPECT_EQ(server.requests("/pic/s.png"), 1);
}

TEST(ImageLoader, CancellingAnOwnerStopsOnlyItsOwnRequests) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  auto browser = ImageLoader::newOwner(), page = ImageLoader::newOwner();
  Outcome browserOwn, browserShared, pageOwn, pageShared;
  loader.load(server.url("/pic/b.png"), ImageLoadOptions::None, browser, {}, browserOwn.sink());
  loader.load(server.url("/pic/shared.png"), ImageLoadOptions::None, browser, {}, browserShared.sink());
  loader.load(server.url("/pic/p.png"), ImageLoadOptions::None, page, {}, pageOwn.sink());
  loader.load(server.url("/pic/shared.png"), ImageLoadOptions::None, page, {}, pageShared.sink());
  // Only the browser's two requests are dropped, leaving the page's two pending. shared.png is
  // still fetched because the page also wants it.
  loader.cancelAll(browser);
  EXPECT_EQ(loader.pendingRequests(), 2u);
  t.runUntilIdle();
  EXPECT_EQ(browserOwn.calls, 0);
  EXPECT_EQ(browserShared.calls, 0);
  ASSERT_EQ(pageOwn.calls, 1);
  ASSERT_EQ(pageShared.calls, 1);
  EXPECT_TRUE(pageOwn.last.image);
  EXPECT_TRUE(pageShared.last.image);
  EXPECT_EQ(loader.pendingRequests(), 0u);
}

TEST(ImageLoader, ACancelledRequestIsNeverAnswered) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  Outcome cancelled, kept;
  auto owner = ImageLoader::newOwner();
  auto id = loader.load(server.url("/pic/c.png"), ImageLoadOptions::None, owner, {}, cancelled.sink());
  loader.load(server.url("/pic/d.png"), ImageLoadOptions::None, owner, {}, kept.sink());
  // Cancels just this id; the other request of the same owner still completes.
  loader.cancel(id);
  t.runUntilIdle();
  EXPECT_EQ(cancelled.calls, 0);
  EXPECT_EQ(kept.calls, 1);

  // A later request for the cancelled address starts afresh.
  Outcome later;
  loader.load(server.url("/pic/c.png"), ImageLoadOptions::None, owner, {}, later.sink());
  t.runUntilIdle();
  ASSERT_EQ(later.calls, 1);
  EXPECT_TRUE(later.last.image);
}

TEST(ImageLoader, FailuresAreReportedAndRememberedUnlessRetryIsAsked) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  auto owner = ImageLoader::newOwner();
  struct Case {
    std::string path;
  } cases[] = {{"/missing.png"}, {"/text"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Outcome failed;
    loader.load(server.url(c.path), ImageLoadOptions::None, owner, {}, failed.sink());
    t.runUntilIdle();
    ASSERT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.last.image);
    EXPECT_FALSE(failed.last.error.empty());
    EXPECT_TRUE(loader.hasFailedBefore(server.url(c.path)));

    Outcome known;
    // While the failure is remembered, a plain load answers at once with id 0 and no image, and
    // sends no request.
    EXPECT_EQ(loader.load(server.url(c.path), ImageLoadOptions::None, owner, {}, known.sink()), 0u);
    EXPECT_EQ(known.calls, 1);
    EXPECT_FALSE(known.last.image);
    EXPECT_EQ(server.requests(c.path), 1);

    Outcome retried;
    // RetryFailed bypasses the remembered failure and sends a second request.
    loader.load(server.url(c.path), ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority, owner, {},
                retried.sink());
    t.runUntilIdle();
    EXPECT_EQ(retried.calls, 1);
    EXPECT_EQ(server.requests(c.path), 2);
  }
}

// The memory of failures is bounded in time, on the loop's clock, and in size, the oldest forgotten first.
TEST(ImageLoader, AFailureIsRememberedForAWhileAndForTheLatestAddressesOnly) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  auto owner = ImageLoader::newOwner();
  auto fail = [&](const std::string& path) {
    Outcome o;
    loader.load(server.url(path), ImageLoadOptions::None, owner, {}, o.sink());
    t.runUntilIdle();
    EXPECT_EQ(o.calls, 1) << path;
    EXPECT_FALSE(o.last.image) << path;
  };
  fail("/missing.png");
  // One second short of kFailureMemory, the failure is still known, so the second fail() sends no
  // request.
  t.advance(ImageLoader::kFailureMemory - std::chrono::seconds(1));
  fail("/missing.png");
  EXPECT_EQ(server.requests("/missing.png"), 1);
  // Reaching exactly kFailureMemory forgets the failure, so the next fail() requests again (count
  // 2).
  t.advance(std::chrono::seconds(1));
  EXPECT_FALSE(loader.hasFailedBefore(server.url("/missing.png")));
  fail("/missing.png");
  EXPECT_EQ(server.requests("/missing.png"), 2);

  // Records kRememberedFailures + 1 new failures, g0 to gN, after /missing.png. The 1 ms steps
  // give each failure a distinct time, so "oldest" is unambiguous: /missing.png and g0 drop out,
  // and g1 to gN remain.
  for (size_t i = 0; i <= ImageLoader::kRememberedFailures; ++i) {
    fail("/gone/g" + std::to_string(i) + ".png");
    t.advance(std::chrono::milliseconds(1));
  }
  EXPECT_FALSE(loader.hasFailedBefore(server.url("/missing.png")));
  EXPECT_FALSE(loader.hasFailedBefore(server.url("/gone/g0.png")));
  EXPECT_TRUE(loader.hasFailedBefore(server.url("/gone/g1.png")));
  EXPECT_TRUE(
      loader.hasFailedBefore(server.url("/gone/g" + std::to_string(ImageLoader::kRememberedFailures) + ".png")));
}

TEST(ImageLoader, AnUnreachableServerIsReportedButNotRemembered) {
  TestContext t;
  std::string url;
  {
    // The server is destroyed at the end of this scope, leaving a URL on a port nobody answers.
    // The test expects the failure to be reported but not remembered.
    PictureServer gone;
    url = gone.url("/pic/x.png");
  }
  Outcome failed;
  ImageLoader::shared().load(url, ImageLoadOptions::None, ImageLoader::newOwner(), {}, failed.sink());
  t.runUntilIdle();
  ASSERT_EQ(failed.calls, 1);
  EXPECT_FALSE(failed.last.image);
  EXPECT_FALSE(ImageLoader::shared().hasFailedBefore(url));
}

TEST(ImageLoader, AddressesThatAreNoUrlFailAtOnceWithoutARequest) {
  TestContext t;
  for (std::string url : {"", "no address", "ftp://127.0.0.1/a.png", "http://", "file:///etc/passwd"}) {
    Outcome o;
    // Even with RetryFailed, every one of these answers inside load() with id 0, and nothing stays
    // pending.
    EXPECT_EQ(ImageLoader::shared().load(url, ImageLoadOptions::RetryFailed, 1, {}, o.sink()), 0u) << url;
    EXPECT_EQ(o.calls, 1) << url;
    EXPECT_FALSE(o.last.image) << url;
  }
  EXPECT_EQ(ImageLoader::shared().pendingRequests(), 0u);
}

TEST(ImageLoader, ProgressReachesTheExpectedSize) {
  TestContext t;
  PictureServer server;
  std::vector<std::pair<int64_t, int64_t>> steps;
  Outcome done;
  ImageLoader::shared().load(
      server.url("/big.png"), ImageLoadOptions::None, ImageLoader::newOwner(),
      [&](int64_t received, int64_t expected) { steps.emplace_back(received, expected); }, done.sink());
  t.runUntilIdle();
  ASSERT_EQ(done.calls, 1);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, steps.back().second);
  EXPECT_EQ(steps.back().second, static_cast<int64_t>(picture(300, 200).size()));
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GT(steps[i].first, steps[i - 1].first);
}

TEST(ImageLoader, PrefetchFillsTheCachesSilently) {
  TestContext t;
  PictureServer server;
  auto& loader = ImageLoader::shared();
  // Prefetch takes no completion, and its owner 7 differs from the later load's owner 8.
  loader.prefetch(server.url("/pic/n.png"), ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority, 7);
  t.runUntilIdle();
  EXPECT_TRUE(loader.cache().isOnDisk(server.url("/pic/n.png")));
  Outcome shown;
  loader.load(server.url("/pic/n.png"), ImageLoadOptions::None, 8, {}, shown.sink());
  // Answered without running the loop: the prefetch also left the picture in memory, and the
  // server saw one request.
  EXPECT_EQ(shown.calls, 1);
  EXPECT_EQ(shown.last.cacheType, ImageCacheType::Memory);
  EXPECT_EQ(server.requests("/pic/n.png"), 1);
}

TEST(ImageCache, MemoryDropsTheLeastRecentlyUsedBeyondItsBudget) {
  TestContext t;
  // 3 × 4 × 4 × 4 = 192 bytes fits three 4 × 4 pictures at 4 bytes a pixel.
  ImageCache cache(t.homePath() / "cache", 3 * 4 * 4 * 4);  // three 4 x 4 pictures
  auto pic = [] { return std::make_shared<const Image>(4, 4); };
  cache.storeInMemory("a", pic());
  cache.storeInMemory("b", pic());
  cache.storeInMemory("c", pic());
  // Reading "a" makes it the most recently used, so storing "d" evicts "b" instead.
  EXPECT_TRUE(cache.imageFromMemory("a"));
  cache.storeInMemory("d", pic());
  EXPECT_TRUE(cache.imageFromMemory("a"));
  EXPECT_FALSE(cache.imageFromMemory("b"));
  EXPECT_TRUE(cache.imageFromMemory("c"));
  EXPECT_TRUE(cache.imageFromMemory("d"));
}

TEST(ImageLoading, TheTargetShowsThePlaceholderUntilThePictureComes) {
  TestContext t;
  PictureServer server;
  auto placeholder = std::make_shared<const Image>(1, 1);
  struct Case {
    std::string url;
    bool loads;
  } cases[] = {{server.url("/pic/t.png"), true}, {server.url("/missing.png"), false}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    std::vector<std::shared_ptr<const Image>> shown;
    Outcome told;
    loadImageInto(
        c.url, placeholder, ImageLoadOptions::RetryFailed | ImageLoadOptions::LowPriority, ImageLoader::newOwner(),
        [&](std::shared_ptr<const Image> img) { shown.push_back(img); }, told.sink());
    // The placeholder is shown synchronously, before the loop runs.
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0], placeholder);
    t.runUntilIdle();
    EXPECT_EQ(told.calls, 1);
    // A successful load adds exactly one more image. A failure, or the empty address, leaves only
    // the placeholder.
    EXPECT_EQ(shown.size(), c.loads ? 2u : 1u);
    if (c.loads) {
      EXPECT_EQ(shown[1]->size(), (Size{4, 3}));
    }
  }
  // Each case runs once, so /missing.png is requested once even with RetryFailed.
  EXPECT_EQ(server.requests("/missing.png"), 1);
}
