// The photo order walk through the simulator against a demo server that answers each batch of uploads out of order:
// both wizards that share the theme step (publishing and 邀约TA) send exactly the photos their slots show, in the
// slots' order, never the one deleted in the photo browser, whose count reads the photos left.

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ApiServer.h"
#include "DemoServer.h"
#include "support/ItclientRun.h"
#include "support/UploadOrder.h"

namespace {

using testing_support::commandOutput;

// The pictures the four photo slots show ("<640x480>"), slot by slot, leaving out a slot that offers a photo.
std::vector<std::string> slotPictures(const std::string& screen) {
  std::vector<std::string> shown;
  for (const char* slot : {"addImageViewZero", "addImageViewone", "addImageViewtwo", "addImageViewthree"}) {
    const size_t at = screen.find(std::string("#").append(slot).append(" "));
    if (at == std::string::npos) continue;
    const std::string line = screen.substr(at, screen.find('\n', at) - at);
    if (line.find("me_btn_add_photo") != std::string::npos) continue;
    const size_t open = line.find('<');
    shown.push_back(open == std::string::npos ? line : line.substr(open, line.find('>', open) - open + 1));
  }
  return shown;
}

// The photo browser's count on a screen.
std::string browserCount(const std::string& screen) {
  const size_t at = screen.find("#indexLabel ");
  if (at == std::string::npos) return "";
  const std::string line = screen.substr(at, screen.find('\n', at) - at);
  const size_t open = line.find('"');
  return open == std::string::npos ? line : line.substr(open + 1, line.find('"', open + 1) - open - 1);
}

// The photo ids each wizard's call sent, as the server received them (the client's log masks any run of digits that
// could be a number, which a random id may hold).
class SentPhotos {
 public:
  explicit SentPhotos(demo::ApiServer& api) {
    for (const char* method : {"publishInvite", "directInvite"}) {
      const demo::ApiHandler handler = api.handlerOf("inviteService", method);
      api.on("inviteService", method, demo::actsAs("userId", "str"),
             [this, handler, method = std::string(method)](const demo::ApiRequest& request) {
               const nlohmann::json& params = request.params();
               const nlohmann::json str =
                   params.is_object() ? params.value("str", nlohmann::json::object()) : nlohmann::json::object();
               std::lock_guard lock(mutex_);
               sent_[method] = str.is_object() ? str.value("imageId", "") : "";
               return handler(request);
             });
    }
  }
  std::vector<std::string> ids(const std::string& method) const {
    std::lock_guard lock(mutex_);
    const auto it = sent_.find(method);
    if (it == sent_.end()) return {"no " + method};
    std::vector<std::string> ids;
    std::istringstream joined(it->second);
    for (std::string id; std::getline(joined, id, ';');) ids.push_back(id);
    return ids;
  }

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::string> sent_;
};

}  // namespace

TEST(ItclientPhotoOrderWalk, BothWizardsSendTheSlotsPhotosInTheirOrderWhateverUploadAnswersFirst) {
  demo::DemoServer server;
  ASSERT_TRUE(server.start());
  // Of each batch of four, the fourth photo's upload is answered first, the first photo's third.
  testing_support::UploadOrder uploads(server.api(), {3, 1, 0, 2});
  const SentPhotos sentPhotos(server.api());
  const testing_support::ItclientRun run = testing_support::runWalk("photo-order-walk.txt", server, {});
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

  struct Case {
    const char* what;
    const char* method;
    int browserScreen;           // the screen after the deletion, the browser open
    const char* count;           // its count
    std::vector<int> picksLeft;  // the photos left, by their place among those picked
  };
  const Case cases[] = {
      {"publishing, the first deleted", "publishInvite", 0, "1/3", {1, 2, 3}},
      {"邀约TA, the third deleted", "directInvite", 2, "3/3", {0, 1, 3}},
  };
  const std::vector<std::string> picked = {"<640x480>", "<640x480>", "<480x640>", "<480x640>"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string browsing = commandOutput(run.output, "screen", c.browserScreen);
    EXPECT_EQ(browserCount(browsing), c.count) << browsing;
    std::vector<std::string> left;
    for (int pick : c.picksLeft) left.push_back(picked[static_cast<size_t>(pick)]);
    const std::string closed = commandOutput(run.output, "screen", c.browserScreen + 1);
    EXPECT_EQ(browserCount(closed), "") << "a tap on the photo closes the browser\n" << closed;
    EXPECT_EQ(slotPictures(closed), left) << closed;

    // Each id sent is the upload of a photo left, in the slots' order: its file is named by its place in the pick.
    std::vector<int> sent;
    for (const std::string& id : sentPhotos.ids(c.method)) {
      const auto upload = uploads.byId(id);
      EXPECT_TRUE(upload) << "no upload answered with the id " << id;
      if (upload) sent.push_back(upload->fileName.at(upload->fileName.size() - 5) - '0');
    }
    EXPECT_EQ(sent, c.picksLeft);
  }
  std::vector<std::string> answered;
  for (const auto& upload : uploads.answered()) answered.push_back(upload.fileName.substr(upload.fileName.size() - 5));
  EXPECT_EQ(answered,
            (std::vector<std::string>{"3.jpg", "1.jpg", "0.jpg", "2.jpg", "3.jpg", "1.jpg", "0.jpg", "2.jpg"}))
      << "both batches were answered out of order";
}
