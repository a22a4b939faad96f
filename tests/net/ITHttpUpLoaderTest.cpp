/*
 * Tests ITHttpUpLoader's multipart upload, from a file path or from an image, against the test
 * server. The upload helper records both callbacks into a local Outcome and drains the main loop
 * before returning. Each case can then check that one callback ran, that it ran on the main
 * thread, and what the server received.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "net/ITHttpUpLoader.h"
#include "net/ITImageResp.h"
#include "net/ITUrlManager.h"
#include "platform/foundation/MainLoop.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// Collects what the callbacks saw. completions counts calls of either callback, so a value of 1
// means exactly one of them ran.
struct Outcome {
  int completions = 0;
  bool onMain = false;
  ITImageResp reply;
  plat::Error error;
  bool failed = false;
};

// Writes the bytes in binary mode to the same path on every call, replacing the previous content.
std::string writeFile(const TestApp& t, const std::string& bytes) {
  auto path = t.homePath() / "picture.jpg";
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

Outcome upload(TestApp& t, const std::string& path, const std::string& url, const std::string& name) {
  Outcome out;
  auto& loop = t.app().mainLoop();
  // Both lambdas write into the local out by reference, so runUntilIdle has to drain the loop
  // before out is returned.
  ITHttpUpLoader::uploadFileWithFilePath<ITImageResp>(
      path, url, name,
      [&](const plat::Error& e) {
        ++out.completions;
        out.onMain = loop.isMainThread();
        out.failed = true;
        out.error = e;
      },
      [&](ITImageResp r) {
        ++out.completions;
        out.onMain = loop.isMainThread();
        out.reply = std::move(r);
      });
  t.runUntilIdle();
  return out;
}

TEST(HttpUpLoader, SendsOneJpegPartNamedFileAndMapsTheFlatReply) {
  TestApp t;
  auto& server = t.startServer();
  // The explicit length 22 keeps the bytes after the embedded zero, which the plain C-string
  // constructor would drop.
  std::string bytes("\xff\xd8\xff\xe0 jpeg bytes \x00\x01 end", 22);
  std::string path = writeFile(t, bytes);
  // A blank or whitespace-only name is sent as "filename.jpg". Any other name is sent unchanged
  // and echoed back as the old name.
  const std::pair<std::string, std::string> names[] = {
      {"", "filename.jpg"}, {" \n", "filename.jpg"}, {"photo_3.jpg", "photo_3.jpg"}};
  for (const auto& [given, sent] : names) {
    auto out = upload(t, path, ITUrlManager::hostURL() + "/uploadImage.do?type=1", given);
    EXPECT_EQ(out.completions, 1);
    EXPECT_TRUE(out.onMain);
    ASSERT_FALSE(out.failed) << out.error.description;
    EXPECT_EQ(out.reply.imageOldName, sent);
    EXPECT_FALSE(out.reply.imageNewName.empty());
    EXPECT_FALSE(out.reply.imageId.empty());
    EXPECT_EQ(out.reply.size, static_cast<double>(bytes.size()));
    EXPECT_EQ(server.api().storedFile(out.reply.imageNewName), bytes);

    auto request = server.requestsTo("/uploadImage.do").back();
    EXPECT_EQ(request.httpMethod, "POST");
    EXPECT_EQ(request.target, "/uploadImage.do?type=1");
    // The upload goes out without the access token header, and the query string stays in the
    // target.
    EXPECT_FALSE(request.hasHeader("x_access_token"));
    EXPECT_EQ(request.header("Content-Type").rfind("multipart/form-data; boundary=", 0), 0u);
    ASSERT_EQ(request.parts.size(), 1u);
    EXPECT_EQ(request.parts[0].name, "file");
    EXPECT_EQ(request.parts[0].fileName, sent);
    EXPECT_EQ(request.parts[0].contentType, "image/jpeg");
    EXPECT_EQ(request.parts[0].content, bytes);
  }
}

TEST(HttpUpLoader, AnUnacceptableReplyOrNoConnectionCallsTheFailureOnceOnTheMainLoop) {
  struct Case {
    const char* what;
    int status;
    const char* contentType;
    const char* body;
    bool fails;
  };
  // Only a failing status, a plain-text type or a body that is not JSON should fail. JSON served
  // as HTML or JavaScript, or with status 201, succeeds, and JSON without the expected keys also
  // succeeds with an unset reply.
  const Case cases[] = {
      {"JSON 500", 500, "application/json", R"({"id":"1"})", true},
      {"plain-text type", 200, "text/plain", R"({"id":"1"})", true},
      {"not JSON", 200, "application/json", "<html>ok</html>", true},
      {"JSON as HTML", 200, "text/html; charset=utf-8", R"({"id":"7","newName":"n.jpg","oldName":"a.jpg"})", false},
      {"JSON as javascript", 201, "text/javascript", R"({"id":"8"})", false},
      {"JSON without the keys", 200, "application/json", R"({"other":1})", false},
  };
  TestApp t;
  auto& server = t.startServer();
  std::string path = writeFile(t, "bytes");
  for (const auto& c : cases) {
    // The handler is replaced for each case and captures c by reference. That reference is still
    // valid because upload drains the loop within the same iteration.
    server.onPath("/uploadIdcardImage.do",
                  [&c](const demo::ApiRequest&) { return demo::ApiReply::text(c.status, c.contentType, c.body); });
    auto out = upload(t, path, server.baseURL() + "/uploadIdcardImage.do?type=1", "a.jpg");
    EXPECT_EQ(out.completions, 1) << c.what;
    EXPECT_TRUE(out.onMain) << c.what;
    EXPECT_EQ(out.failed, c.fails) << c.what;
  }
  auto missing = upload(t, (t.homePath() / "nowhere.jpg").string(), server.baseURL() + "/uploadImage.do?type=1", "");
  EXPECT_TRUE(missing.failed);
  EXPECT_EQ(missing.completions, 1);

  // The server is started and destroyed inside this block, so requests to its port are expected to
  // be refused.
  int closedPort = 0;
  {
    demo::ApiServer gone;
    ASSERT_TRUE(gone.start());
    closedPort = gone.port();
  }
  auto refused = upload(t, path, "http://127.0.0.1:" + std::to_string(closedPort) + "/uploadImage.do?type=1", "");
  EXPECT_TRUE(refused.failed);
  EXPECT_EQ(refused.error.domain, "plat.url");
  EXPECT_NE(t.logText().find("Error: "), std::string::npos);
}

TEST(HttpUpLoader, TheImageFormSendsTheJpegAtQualityOneTenth) {
  TestApp t;
  auto& server = t.startServer();
  // 40x30 points at scale 2 is 80x60 pixels, which is why the decoded width is 80.
  auto image = plat::Image::filled({40, 30}, plat::Color::rgb(230, 50, 25), 2.0);
  Outcome out;
  ITHttpUpLoader::uploadFileWithFileImage<ITImageResp>(
      image, server.baseURL() + "/uploadImage.do?type=1", "",
      [&](const plat::Error& e) {
        out.failed = true;
        out.error = e;
      },
      [&](ITImageResp r) { out.reply = std::move(r); });
  t.runUntilIdle();
  ASSERT_FALSE(out.failed) << out.error.description;
  auto part = server.requestsTo("/uploadImage.do").at(0).parts.at(0);
  EXPECT_EQ(part.fileName, "filename.jpg");
  EXPECT_EQ(part.contentType, "image/jpeg");
  // The part must equal the JPEG at quality 0.1 byte for byte, and the 0.9 check shows that the
  // quality setting changes the output.
  EXPECT_EQ(part.content, image->jpegData(0.1));
  EXPECT_NE(part.content, image->jpegData(0.9));
  auto decoded = plat::Image::decode(part.content);
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->pixelWidth(), 80);
  EXPECT_EQ(out.reply.imageOldName, "filename.jpg");
}

TEST(HttpUpLoader, TheLoggedFormUploadsUnderTheDefaultName) {
  TestApp t;
  auto& server = t.startServer();
  // The overload without callbacks uploads under the default name and writes that name to the log.
  ITHttpUpLoader::uploadFileWithFilePath(writeFile(t, "abc"), server.baseURL() + "/uploadImage.do?type=1");
  t.runUntilIdle();
  auto requests = server.requestsTo("/uploadImage.do");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].parts.at(0).fileName, "filename.jpg");
  EXPECT_NE(t.logText().find("filename.jpg"), std::string::npos);
}

}  // namespace
