#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ItclientRun.h"

namespace {

// The printed line of the view that bears the identifier, "" when there is none.
std::string lineOf(const std::string& block, const std::string& identifier) {
  const std::string mark = "#" + identifier;
  for (size_t at = block.find(mark); at != std::string::npos; at = block.find(mark, at + 1)) {
    const size_t after = at + mark.size();
    if (after < block.size() && block[after] != ' ' && block[after] != '\n') continue;
    const size_t begin = block.rfind('\n', at) + 1;
    return block.substr(begin, block.find('\n', at) - begin);
  }
  return "";
}

// The addresses of the pictures shown under the view that bears the identifier, in screen order: the lines below its
// own that are indented deeper.
std::vector<std::string> picturesUnder(const std::string& block, const std::string& identifier) {
  std::vector<std::string> urls;
  const std::string line = lineOf(block, identifier);
  if (line.empty()) return urls;
  const size_t indent = line.find_first_not_of(' ');
  size_t at = block.find(line) + line.size() + 1;
  while (at < block.size()) {
    const size_t end = block.find('\n', at);
    const std::string next = block.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (next.find_first_not_of(' ') <= indent) break;
    const size_t url = next.find(" url=");
    // A picture still on its placeholder has not loaded: it shows none of the photo.
    if (next.find("ImageView") != std::string::npos && url != std::string::npos &&
        next.find("<icon_default_down>") == std::string::npos) {
      urls.push_back(next.substr(url + 5, next.find(' ', url + 5) - url - 5));
    }
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return urls;
}

}  // namespace

// 林晓 publishes with two photos from her album: her invitation's page shows both, a tap opens the photo browser on
// the one tapped, 编辑 opens with both in their slots and its save of a new theme sends both back, and the page shows
// the same two. 王嘉 finds the invitation in the friend circle's search with its two photos, and its details show them
// and open the browser.
TEST(ItclientInvitationPhotosWalk, PublishedPhotosShowOnItsPagesAndRowsAndOutliveAnEditOfTheTheme) {
  testing_support::ItclientRun run = testing_support::runWalk("invitation-photos-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;

  const std::string published = testing_support::commandOutput(run.output, "screen", 0);
  ASSERT_NE(published.find("screen: ITInviteDetailsController"), std::string::npos) << published;
  EXPECT_NE(lineOf(published, "themeLabel").find("\"带两张照片的茶会\""), std::string::npos) << published;
  const std::vector<std::string> photos = picturesUnder(published, "imagesView");
  ASSERT_EQ(photos.size(), 2u) << published;
  EXPECT_NE(photos[0], photos[1]);
  EXPECT_EQ(lineOf(published, "inviteImage2"), "") << published;

  const std::string browsed = testing_support::commandOutput(run.output, "tap inviteImage1");
  EXPECT_NE(browsed.find("#photoScrollView"), std::string::npos) << browsed;
  EXPECT_NE(lineOf(browsed, "indexLabel").find("\"2/2\""), std::string::npos) << browsed;
  EXPECT_EQ(testing_support::commandOutput(run.output, "wait 1", 1).find("#photoScrollView"), std::string::npos)
      << "a tap on the photo closes the browser";

  // The edit opens with the two photos in their slots and the third offering another.
  const std::string editing = testing_support::commandOutput(run.output, "screen", 1);
  ASSERT_NE(editing.find("screen: ITIInvitationViewController \"编辑邀约\""), std::string::npos) << editing;
  for (const char* slot : {"addImageViewZero", "addImageViewone"}) {
    const std::string shown = lineOf(editing, slot);
    EXPECT_NE(shown, "") << slot << "\n" << editing;
    EXPECT_EQ(shown.find("me_btn_add_photo"), std::string::npos) << shown;
  }
  EXPECT_NE(lineOf(editing, "addImageViewtwo").find("<me_btn_add_photo>"), std::string::npos) << editing;

  const size_t edit = run.log.find("method=editInviteInfo");
  ASSERT_NE(edit, std::string::npos) << run.log;
  const std::string sent = run.log.substr(edit, run.log.find('\n', edit) - edit);
  EXPECT_NE(sent.find("换了主题的茶会"), std::string::npos) << sent;
  for (const auto& photo : photos) {
    const std::string name = photo.substr(photo.rfind('/') + 1);
    EXPECT_NE(sent.find(name.substr(0, name.rfind('.'))), std::string::npos) << name << "\n" << sent;
  }

  struct Case {
    const char* what;
    int screen;
    const char* view;  // the view the photos show under
    const char* theme;
  };
  const Case cases[] = {
      {"her page after the edit", 2, "imagesView", "themeLabel"},
      {"王嘉's search row", 3, "imagesView", "middleLabel"},
      {"王嘉's details", 4, "imagesView", "themeLabel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = testing_support::commandOutput(run.output, "screen", c.screen);
    EXPECT_NE(lineOf(shown, c.theme).find("\"换了主题的茶会\""), std::string::npos) << shown;
    EXPECT_EQ(picturesUnder(shown, c.view), photos) << shown;
  }
  const std::string search = testing_support::commandOutput(run.output, "screen", 3);
  EXPECT_NE(search.find("screen: ITkeepanappointmentController"), std::string::npos) << search;
  const std::string details = testing_support::commandOutput(run.output, "screen", 4);
  EXPECT_NE(details.find("screen: ITkeepanappointmentDetailsController"), std::string::npos) << details;
  EXPECT_NE(lineOf(details, "indexLabel").find("\"1/2\""), std::string::npos) << details;
}
