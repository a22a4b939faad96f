/*
 * Checks how createLabelsByStrings lays tag labels out in rows inside a container, with a thin bar
 * between neighbours on a row, and the height it returns. laidOut splits the container's subviews
 * into label frames and bar frames.
 */
#include <gtest/gtest.h>

#include "core/ITViewUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/AppHarness.h"

using plat::Rect;
using testing_support::AppHarness;

namespace {

struct Laid {
  std::vector<Rect> labels, bars;
};

// Any subview that is not a Label counts as a bar.
Laid laidOut(plat::View& container) {
  Laid out;
  for (const auto& v : container.subviews()) {
    (dynamic_cast<plat::Label*>(v.get()) ? out.labels : out.bars).push_back(v->frame());
  }
  return out;
}

}  // namespace

// The plain view added first is gone after the first call, so each call replaces the container's
// subviews. One row gives 23 and two give 41. "ab" (13) plus a gap of 11 and the 286-point label
// would pass 305, so that label wraps to y 23.
TEST(TagLabels, WrapIntoRowsWithBarsBetweenNeighbours) {
  AppHarness h;
  h.openPage();
  plat::Screen::current().setSize({320, 568});
  plat::View container(Rect(10, 0, 300, 0));
  container.addSubview(std::make_shared<plat::View>());
  // 13-point text: an ASCII letter is 6.5 points wide; the right limit is 320 - 10 - 5 = 305.
  EXPECT_FLOAT_EQ(ITViewUtil::createLabelsByStrings({"abcd", "efgh"}, container), 23);
  auto one = laidOut(container);
  ASSERT_EQ(one.labels.size(), 2u);
  EXPECT_TRUE(testing_support::nearPoint(one.labels[0].origin, (plat::Point{0, 5})));
  EXPECT_TRUE(testing_support::nearPoint(one.labels[1].origin, (plat::Point{26 + 11, 5})));
  ASSERT_EQ(one.bars.size(), 1u);
  EXPECT_TRUE(testing_support::nearRect(one.bars[0], Rect(26 + 5, 7, 1, 12)));

  const std::string wide(44, 'w');  // 286 points
  EXPECT_FLOAT_EQ(ITViewUtil::createLabelsByStrings({"ab", wide}, container), 41);
  auto two = laidOut(container);
  EXPECT_TRUE(testing_support::nearPoint(two.labels[1].origin, (plat::Point{0, 23})));
  EXPECT_EQ(two.bars.size(), 1u);

  // A first label wider than the row starts below an empty first row, a bar at its start.
  EXPECT_FLOAT_EQ(ITViewUtil::createLabelsByStrings({std::string(46, 'w')}, container), 41);
  auto alone = laidOut(container);
  EXPECT_TRUE(testing_support::nearPoint(alone.labels[0].origin, (plat::Point{0, 23})));
  ASSERT_EQ(alone.bars.size(), 1u);
  EXPECT_TRUE(testing_support::nearRect(alone.bars[0], Rect(5, 7, 1, 12)));

  EXPECT_FLOAT_EQ(ITViewUtil::createLabelsByStrings({}, container), 23);
  EXPECT_TRUE(container.subviews().empty());
}
