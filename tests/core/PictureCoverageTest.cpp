// Every picture name the client's sources use has its file in the bundle. The names are read from the sources
// themselves, so a page that starts drawing a new picture fails here until tools/make-placeholder-images.py makes it:
// a missing file would otherwise draw nothing, and a button drawn only by its picture would be there but unseen.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "SourceLiterals.h"
#include "platform/graphics/Image.h"
#include "support/TestApp.h"

namespace {

// Literals of a picture name's shape that name something else: settings and wire keys, a database column or file,
// date and locale patterns, a stored flag, the price wheel's name prefix (its full names are checked below).
const std::set<std::string> kNotPictureNames = {
    "EvaluateType_Salon", "Parent_Code",     "parent_code",    "china_citys_name",    "details_",     "itdemo_",
    "it_b_pay",           "it_salon_loaded", "notify_url",     "out_trade_no",        "payment_type", "seller_id",
    "show_url",           "total_fee",       "x_access_token", "yyyy_MM_dd_HH_mm_ss", "zh_CN",
};

// A picture name's shape: a word of letters (some lower case), digits and underscores with at least one underscore
// (a name may carry one blank and the ".png" of its file).
bool looksLikePictureName(const std::string& s) {
  static const std::regex kShape("[A-Za-z][A-Za-z0-9_]*_[A-Za-z0-9_]*( [A-Za-z0-9_]+)?(\\.png)?");
  static const std::regex kTextKey("(tips|view|TEXT)_[A-Za-z0-9_]+");
  static const std::regex kReplyCode("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
  const bool lowerCase = std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  return lowerCase && std::regex_match(s, kShape) && !std::regex_match(s, kTextKey) && !std::regex_match(s, kReplyCode);
}

// The names a view is made under: its identifier, never a picture.
std::set<std::string> viewIdentifiers() {
  static const std::regex kMade(R"re((?:makeView<[^;()]*>|make\w*Button|setIdentifier)\(\s*"([^"]*)")re");
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(core_test::kSourceDir / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string text = core_test::readSource(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), kMade), end; it != end; ++it) ids.insert((*it)[1].str());
  }
  return ids;
}

// Every literal handed to the picture lookup itself, whatever its shape.
std::map<std::string, std::string> namedDirectly() {
  static const std::regex kNamed(R"re(Image::named\(\s*"([^"]+)"\s*\))re");
  std::map<std::string, std::string> names;
  const auto src = core_test::kSourceDir / "src";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string text = core_test::readSource(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), kNamed), end; it != end; ++it) {
      names.emplace((*it)[1].str(), std::filesystem::relative(entry.path(), core_test::kSourceDir).string());
    }
  }
  return names;
}

std::map<std::string, std::string> usedPictureNames() {
  const auto ids = viewIdentifiers();
  std::map<std::string, std::string> used = namedDirectly();
  const auto src = core_test::kSourceDir / "src";
  for (const auto& [literal, file] : core_test::literalsUnder(src, {src / "platform"})) {
    if (looksLikePictureName(literal) && !ids.count(literal) && !kNotPictureNames.count(literal)) {
      used.emplace(literal, file);
    }
  }
  // The price wheel composes its names: "details_" + the amount + the size.
  for (const char* amount : {"ten", "twenty", "fifty", "onehundred", "fivehundred"}) {
    for (const char* size : {"_small", "_middle", "_large"}) {
      used.emplace(std::string("details_") + amount + size, "src/salons/ITPriceRoundView.cpp");
    }
  }
  return used;
}

TEST(BundlePictures, EveryPictureNameTheSourcesUseHasItsFile) {
  testing_support::TestApp t;
  const auto used = usedPictureNames();
  // The scan itself works: names from constants, pairs and ternaries are among what it found, and
  // no view identifier or wire key is.
  for (const char* name : {"salon_invite_defaultuserImage", "fans_btn_focus_each", "me_btn_focue_cancel",
                           "keepan_right_ grade_image", "video", "picture_check_box.png", "details_fifty_large"}) {
    ASSERT_TRUE(used.count(name)) << name;
  }
  for (const char* notName : {"bj_imageView", "seller_address", "out_trade_no", "tips_login_ok"}) {
    ASSERT_FALSE(used.count(notName)) << notName;
  }
  // The bundle finds a file in any folder below it, but the pictures live in resources/images itself, where the
  // placeholder generator writes them and where one looks for them.
  const auto images = core_test::kSourceDir / "resources" / "images";
  const auto inImages = [&](const std::string& name) {
    const std::string base = name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
    return std::filesystem::exists(images / (base + "@2x.png")) || std::filesystem::exists(images / (base + ".png")) ||
           std::filesystem::exists(images / (base + "@3x.png"));
  };
  for (const auto& [name, file] : used) {
    EXPECT_TRUE(plat::Image::named(name) && inImages(name))
        << name << " (used in " << file
        << ") has no picture in resources/images: add it to tools/make-placeholder-images.py at the size the page "
           "lays it out with, or, when the literal names no picture, to kNotPictureNames";
  }
}

// The pictures drawn across a fixed frame are made at that frame's size, so that nothing is stretched or cut.
TEST(BundlePictures, PicturesComeAtTheSizeTheirPagesLayThemOut) {
  testing_support::TestApp t;
  const std::map<std::string, plat::Size> expected = {
      {"icon_btn4_normal", {105, 44}},
      {"salon_invite_defaultuserImage", {40, 40}},
      {"salon_Roundedcorners_images", {40, 40}},
      {"me_btn_delete_normal", {30, 30}},
      {"me_btn_fouce_add", {20, 20}},
      {"me_icon_scan_line", {220, 2}},
      {"me_btn_invite_comment", {86, 30}},
      {"details_ten_small", {36, 36}},
      {"details_ten_large", {64, 64}},
      {"icon_radio_normal", {21, 21}},
  };
  for (const auto& [name, size] : expected) {
    auto picture = plat::Image::named(name);
    ASSERT_TRUE(picture) << name;
    EXPECT_EQ(picture->size(), size) << name;
  }
}

}  // namespace
