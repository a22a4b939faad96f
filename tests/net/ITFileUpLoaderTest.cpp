/*
 * Checks ITFileUpLoader in two parts. multipartBody turns a parameter list into a multipart body
 * in a fixed order. startReceiveWithStream posts that body to a URL and reports progress, success
 * or failure to its delegate, keyed by imageKey, unless cancelUploader was called first. Tests run
 * against TestApp's fake server and inspect what the delegate recorded, what the server received
 * and what the log holds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/ITFileUpLoader.h"
#include "platform/foundation/AppHome.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// The any_cast needs the key to hold a std::string, as uploader() sets it; any other type would
// throw bad_any_cast.
struct RecordingDelegate : ITFileUpLoaderDelegate {
  std::vector<std::string> calls;
  std::vector<std::pair<int64_t, int64_t>> progress;
  void imageDidUploader(const std::any& key) override { calls.push_back("done " + std::any_cast<std::string>(key)); }
  void imageDidUploaderFail(const std::any& key) override {
    calls.push_back("fail " + std::any_cast<std::string>(key));
  }
  // Each entry is a pair of bytes sent so far and total bytes.
  void imageDidUploader(const std::any&, int64_t bytes, int64_t total) override { progress.emplace_back(bytes, total); }
};

std::shared_ptr<ITFileUpLoader> uploader(std::shared_ptr<RecordingDelegate> delegate) {
  auto up = std::make_shared<ITFileUpLoader>();
  up->delegate = std::move(delegate);
  up->imageKey = std::string("k1");
  return up;
}

}  // namespace

TEST(ITFileUpLoader, BodyHoldsEveryTextDataAndFileInOrder) {
  TestApp t;
  // The file lives under the test's home folder, so a FileURL part can read real contents.
  auto file = t.homePath() / "card.bin";
  std::ofstream(file, std::ios::binary) << "FILE";
  ITFileUpLoader::Parameters params = {
      {"userId", std::string("u7")},
      {"photo", ITFileUpLoader::Data{"JPG"}},
      {"doc", ITFileUpLoader::FileURL{file.string()}},
      {"skip", ITFileUpLoader::Other{}},
      {"many", std::vector<ITFileUpLoader::Element>{std::string("a"), ITFileUpLoader::FileURL{file.string()},
                                                    ITFileUpLoader::Data{"B"}, ITFileUpLoader::Other{}}},
  };
  // Each delimiter line has four leading dashes, while the Content-Type header checked later names
  // the boundary with two, because multipart puts "--" before the boundary.
  const std::string b = "----0xKhTmLbOuNdArY";
  EXPECT_EQ(ITFileUpLoader::multipartBody(params),
            b + "\r\nContent-Disposition: form-data; name=\"userId\"\r\n\r\nu7\r\n" + b +
                "\r\nContent-Disposition: form-data; name=\"photo\"; filename=\"photo\"\r\n"
                "Content-Type: image/*\r\n\r\nJPG\r\n" +
                b +
                "\r\nContent-Disposition: form-data; name=\"doc\"; filename=\"card.bin\"\r\n"
                "Content-Type: application/octet-stream\r\n\r\nFILE\r\n" +
                b + "\r\nContent-Disposition: form-data; name=\"many\"\r\n\r\na\r\n" + b +
                "\r\nContent-Disposition: form-data; name=\"many\"; filename=\"many\"\r\n"
                "Content-Type: image/*\r\n\r\nB\r\n" +
                b + "--\r\n");
  // Empty parameters yield only the closing delimiter.
  EXPECT_EQ(ITFileUpLoader::multipartBody({}), b + "--\r\n");
}

TEST(ITFileUpLoader, UploadsAndHandsTheReplyToTheDelegate) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/upload.do", [](const demo::ApiRequest&) {
    return demo::ApiReply::text(200, "text/html", R"({"id":"9","newName":"n.jpg"})");
  });
  auto delegate = std::make_shared<RecordingDelegate>();
  auto up = uploader(delegate);
  up->startReceiveWithStream(server.baseURL() + "/upload.do",
                             {{"type", std::string("1")}, {"file", ITFileUpLoader::Data{std::string(5000, 'x')}}});
  // Still receiving right after the call, because the upload runs in the background.
  EXPECT_TRUE(up->isReceiving());
  t.runUntilIdle();
  EXPECT_EQ(delegate->calls, (std::vector<std::string>{"done k1"}));
  EXPECT_EQ(up->returnString, R"({"id":"9","newName":"n.jpg"})");
  EXPECT_TRUE(up->result());
  EXPECT_FALSE(up->isReceiving());
  ASSERT_FALSE(delegate->progress.empty());
  // The last progress report shows all bytes sent.
  EXPECT_EQ(delegate->progress.back().first, delegate->progress.back().second);

  auto requests = server.requestsTo("/upload.do");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].httpMethod, "POST");
  EXPECT_EQ(requests[0].header("Content-Type"), "multipart/form-data; boundary=--0xKhTmLbOuNdArY");
  EXPECT_EQ(requests[0].field("type"), "1");
  // Only the Data value arrives as a file part; "type" arrives as a plain field.
  ASSERT_EQ(requests[0].parts.size(), 1u);
  EXPECT_EQ(requests[0].parts[0].fileName, "file");
  EXPECT_EQ(requests[0].parts[0].contentType, "image/*");
  EXPECT_EQ(requests[0].parts[0].content, std::string(5000, 'x'));
  auto log = t.logText();
  EXPECT_NE(log.find("URL:" + server.baseURL() + "/upload.do"), std::string::npos);
  EXPECT_NE(log.find("connectionDidFinishLoading"), std::string::npos);
  EXPECT_NE(log.find("retCode:(null)"), std::string::npos);
}

TEST(ITFileUpLoader, FailuresReachTheDelegateUnlessCancelled) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/busy.do", [](const demo::ApiRequest&) { return demo::ApiReply::text(504, "text/html", "busy"); });
  // This server is destroyed at the end of the block, so its address refuses connections when used
  // below.
  std::string closed;
  {
    testing_support::FakeServer gone;
    closed = gone.baseURL() + "/upload.do";
  }
  struct Case {
    const char* what;
    std::string url;
    const char* logged;
  } cases[] = {
      {"empty address", "", "sendFail"},
      {"refused connection", closed, "Receive error:"},
      {"gateway timeout", server.baseURL() + "/busy.do", "Session timeout, rebuild..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto delegate = std::make_shared<RecordingDelegate>();
    auto up = uploader(delegate);
    up->startReceiveWithStream(c.url, {{"file", ITFileUpLoader::Data{"x"}}});
    t.runUntilIdle();
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"fail k1"}));
    EXPECT_FALSE(up->result());
    EXPECT_TRUE(up->returnString.empty());
    EXPECT_NE(t.logText().find(c.logged), std::string::npos);
  }
  // Exactly one request reached the 504 route, so the uploader did not send again.
  EXPECT_EQ(server.requestsTo("/busy.do").size(), 1u);
}

TEST(ITFileUpLoader, CancellingTellsNobodyAndDropsTheDelegate) {
  TestApp t;
  auto& server = t.startServer();
  server.onPath("/upload.do", [](const demo::ApiRequest&) { return demo::ApiReply::text(200, "text/html", "{}"); });
  auto delegate = std::make_shared<RecordingDelegate>();
  auto up = uploader(delegate);
  up->startReceiveWithStream(server.baseURL() + "/upload.do", {{"file", ITFileUpLoader::Data{"x"}}});
  // The cancel comes before the loop runs, so no outcome is delivered and the delegate is dropped.
  up->cancelUploader();
  t.runUntilIdle();
  EXPECT_TRUE(delegate->calls.empty());
  EXPECT_FALSE(up->delegate);
  EXPECT_FALSE(up->isReceiving());
  EXPECT_FALSE(up->result());
}

TEST(ITFileUpLoader, APhotoUploaderMakesThePhotoFolder) {
  TestApp t;
  auto up = std::make_shared<ITFileUpLoader>();
  // With an empty name, fileName stays empty. After fileType is set to 1, startUploader also
  // creates a photo folder under the app's documents folder.
  up->startUploader("");
  EXPECT_EQ(up->fileName(), "");
  up->fileType = 1;
  up->startUploader("a.jpg");
  EXPECT_EQ(up->fileName(), "a.jpg");
  EXPECT_TRUE(std::filesystem::is_directory(t.app().home().documents() / "photo"));
}
