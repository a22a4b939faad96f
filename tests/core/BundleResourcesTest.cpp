/*
 * Checks that the plist lists and images shipped in the app bundle exist and have the expected
 * shape. `rowsOf` reads one bundled plist and turns it into rows of label, value and brevityName.
 * Each test holds a `testing_support::TestApp` before it reads anything through
 * `plat::Application::current()`. A missing or malformed list reaches the tests as zero rows, not
 * as an exception, so the size and content checks are what fail.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/foundation/Application.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Plist.h"
#include "platform/graphics/Image.h"
#include "support/TestApp.h"

namespace {

// The rows of a bundle list as {label, value, brevityName}.
std::vector<std::array<std::string, 3>> rowsOf(const std::string& file) {
  std::vector<std::array<std::string, 3>> rows;
  // The empty type argument means `file` must carry its own extension. A resource that is not
  // found gives an empty optional, and the function returns no rows.
  auto path = plat::Application::current().bundle().pathForResource(file, "");
  if (!path) return rows;
  auto list = plat::readPlist(*path);
  // A plist whose root is a dictionary, not an array, is treated like a missing file: no rows.
  if (!list || !list->is_array()) return rows;
  for (const auto& row : *list) {
    // A key missing from a row reads as "?" rather than throwing, so the content checks fail and
    // name the bad value.
    rows.push_back({row.value("label", "?"), row.value("value", "?"), row.value("brevityName", "?")});
  }
  return rows;
}

}  // namespace

TEST(BundleLists, SortChoicesAreServerMethodsStartingWithTheNewest) {
  testing_support::TestApp t;
  auto rows = rowsOf("sorts.plist");
  // At least two rows are required before `rows[0]` is read.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0][1], "getNewestPublish");
  for (const auto& r : rows) {
    EXPECT_FALSE(r[0].empty());
    // `rfind` with position 0 only matches at the very start, so this is a prefix test.
    // "getNewestPublish" yields 0, while a value that merely contains "get" later yields npos.
    EXPECT_EQ(r[1].rfind("get", 0), 0u) << r[1];
  }
}

TEST(BundleLists, ClassifyChoicesAreTheFourThemesAfterAll) {
  testing_support::TestApp t;
  auto rows = rowsOf("classify.plist");
  std::vector<std::string> values;
  for (const auto& r : rows) values.push_back(r[1]);
  // Compares the whole value column, so both the order and the count of exactly five entries are
  // fixed.
  EXPECT_EQ(values, (std::vector<std::string>{"", "FindProject", "FindFund", "FindTalent", "MakeFriends"}));
  EXPECT_EQ(rows[1][0], "找项目");
}

TEST(BundleLists, EveryBankHasAShortCodeAndALogo) {
  testing_support::TestApp t;
  auto rows = rowsOf("addBank.plist");
  // This guard also makes `rows[0]` on the checks after the loop valid.
  ASSERT_GE(rows.size(), 6u);
  std::set<std::string> codes;
  for (const auto& [label, value, code] : rows) {
    EXPECT_FALSE(label.empty());
    // `insert(...).second` is false for a code already seen, so a duplicate brevityName fails and
    // is printed.
    EXPECT_TRUE(codes.insert(code).second) << code;
    // The logo is looked up by code plus "_image"; the first row's code gives "ICBC_image".
    EXPECT_TRUE(plat::Image::named(code + "_image")) << code;
  }
  EXPECT_EQ(rows[0][0], "中国工商银行");
  EXPECT_EQ(rows[0][2], "ICBC");
}

TEST(BundleImages, EveryScreenClassHasItsThreeGuidePictures) {
  testing_support::TestApp t;
  // The empty suffix is the base picture. Each other suffix states the pixel size that picture
  // must have.
  for (const char* size : {"", "_640X960", "_640X1136", "_1024X768", "_2048X1536"}) {
    for (int n = 1; n <= 3; ++n) {
      std::string name = "guide" + std::to_string(n) + size;
      auto img = plat::Image::named(name);
      ASSERT_TRUE(img) << name;
      // The base picture has no size in its name, so only suffixed pictures get the size check.
      if (*size) {
        // Rebuilds the suffix from the loaded pixel size; a 640 by 960 image gives "_640X960",
        // which must equal the name's suffix.
        EXPECT_EQ("_" + std::to_string(img->pixelWidth()) + "X" + std::to_string(img->pixelHeight()), size);
      }
    }
  }
}

TEST(BundleImages, TheCorePagesFindTheirPictures) {
  testing_support::TestApp t;
  // Two names carry a ".png" extension; `Image::named` is expected to find those as well.
  for (const char* name : {"icon_complete",
                           "icon_remind",
                           "icon_close",
                           "icon_goback_normal",
                           "icon_goback_highlight",
                           "dot_image_n",
                           "dot_image_h",
                           "tabbar_background",
                           "tabbar_home",
                           "tabbar_home_selected",
                           "tabbar_message",
                           "tabbar_message_selected",
                           "tabbar_fans",
                           "tabbar_fans_selected",
                           "tabbar_find",
                           "tabbar_find_selected",
                           "tabbar_me",
                           "tabbar_me_selected",
                           "pro_icon_error",
                           "button_border_normal",
                           "button_select_normal",
                           "input_border",
                           "magnifying_Image",
                           "location_Image",
                           "icon_delete_button",
                           "picture_uncheck_box.png",
                           "picture_check_box.png",
                           "icon_user_man",
                           "icon_DropdownMenu_normal",
                           "button_div_selected",
                           "icon_menu_line",
                           "icon_right_highlight",
                           "search_image_border",
                           "search_image",
                           "icon_default_down"}) {
    EXPECT_TRUE(plat::Image::named(name)) << name;
  }
  // Reads `size()` rather than the pixel dimensions that the guide-picture test compares.
  EXPECT_EQ(plat::Image::named("icon_complete")->size(), (plat::Size{37, 37}));
}
