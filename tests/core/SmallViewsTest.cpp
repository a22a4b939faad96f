/*
 * Draws and lays out small views without a screen and checks their display lists and frames. It
 * covers a star's fill stroke for each fill mode and value, the frame accessors, a label's
 * strike-through line, bar button sizing, and the fixed look of a few simple views. Star drawing
 * is read back by scanning the recorded draw operations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "core/ITBaseLabel.h"
#include "core/ITBaseborderView.h"
#include "core/ITButtonLabelItem.h"
#include "core/ITRoundImageView.h"
#include "core/Star.h"
#include "core/UIBarButtonItem+Extension.h"
#include "core/UIView+Extension.h"
#include "core/UIViewLinkmanTouch.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// A line between two points; the defaulted equality lets an optional of it be compared whole in
// EXPECT_EQ.
struct Segment {
  plat::Point from, to;
  bool operator==(const Segment&) const = default;
};

// The fill stroke of a star: the segment drawn with the wide line after the body was filled.
std::optional<Segment> fillSegment(const plat::DisplayList& ops, double side) {
  // Looks for a SetLineWidth of twice the star's side, then takes the first MoveTo and the first
  // AddLineTo after it. If no AddLineTo follows, or one comes before any MoveTo, the search moves
  // on to the next line width of that size.
  for (size_t i = 0; i < ops.size(); ++i) {
    if (ops[i].kind != plat::DrawOp::Kind::SetLineWidth || ops[i].value != 2 * side) continue;
    std::optional<plat::Point> from, to;
    for (size_t j = i + 1; j < ops.size() && !to; ++j) {
      if (ops[j].kind == plat::DrawOp::Kind::MoveTo) from = ops[j].point;
      if (ops[j].kind == plat::DrawOp::Kind::AddLineTo) to = ops[j].point;
    }
    if (from && to) return Segment{*from, *to};
  }
  return std::nullopt;
}

}  // namespace

TEST(SmallViews, StarFillFollowsItsModeAndValue) {
  TestApp t;
  struct Case {
    int mode;
    double value;
    std::optional<Segment> fill;
  };
  // With side 30: mode 1 runs left to right at mid-height, so value 0.5 ends at x 15. Mode 2 rises
  // from the bottom, so 0.25 ends at 30 − 0.25 × 30 = 22.5. Mode 3 runs diagonally from the
  // bottom-left corner. Mode 3 at value 0 and the unknown mode 9 record no fill stroke.
  const Case cases[] = {
      {1, 0, Segment{{0, 15}, {0, 15}}},         // nothing visible: a segment of no length
      {1, 0.5, Segment{{0, 15}, {15, 15}}},      // the left half
      {1, 1, Segment{{0, 15}, {30, 15}}},        // all of it
      {2, 0.25, Segment{{15, 30}, {15, 22.5}}},  // the bottom quarter
      {3, 0, std::nullopt},
      {3, 1, Segment{{0, 30}, {30 / 1.07, 30 - 30 / std::sqrt(2.0)}}},
      {9, 1, std::nullopt},
  };
  for (const auto& c : cases) {
    auto star = Star::starWithColor(plat::Color::darkGray(), plat::Color::red(), {0, 0}, 30);
    star->setFillMode(c.mode);
    star->setCurrentValue(c.value);
    const auto& ops = star->displayList();
    EXPECT_EQ(fillSegment(ops, 30), c.fill) << "mode " << c.mode << " value " << c.value;
    // The outline always comes first in the border colour, then the body is filled within it.
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, plat::DrawOp::Kind::ClearRect);
    // Any FillRect counts as the body fill, including in the cases that draw no fill stroke.
    bool bodyFilled = false;
    for (const auto& op : ops) {
      if (op.kind == plat::DrawOp::Kind::FillRect) bodyFilled = true;
    }
    EXPECT_TRUE(bodyFilled);
  }
  auto star = Star::starWithColor(plat::Color::darkGray(), plat::Color::red(), {10, 20}, 30);
  // Whatever colours starWithColor receives, the border colour starts white and the fill mode
  // starts at 1.
  EXPECT_EQ(star->borderColor(), plat::Color::whiteColor());
  EXPECT_EQ(star->fillMode(), 1);
  // setSize keeps the origin given at creation and makes the frame square.
  star->setSize(16);
  EXPECT_EQ(star->frame(), plat::Rect(10, 20, 16, 16));
}

TEST(SmallViews, FrameAccessorsKeepTheOtherValues) {
  TestApp t;
  plat::View view(plat::Rect(10, 10, 100, 20));
  // With width 100, right 300 puts x at 200. Bottom 50 with height 20 puts y at 30. Then width 40
  // and centre y 100 give y 90, so right is 240, bottom 110 and centre x 220.
  UIViewExtension::setRight(view, 300);
  EXPECT_EQ(view.frame(), plat::Rect(200, 10, 100, 20));
  UIViewExtension::setBottom(view, 50);
  EXPECT_EQ(view.frame(), plat::Rect(200, 30, 100, 20));
  UIViewExtension::setWidth(view, 40);
  UIViewExtension::setCenterY(view, 100);
  EXPECT_EQ(view.frame(), plat::Rect(200, 90, 40, 20));
  EXPECT_EQ(UIViewExtension::right(view), 240);
  EXPECT_EQ(UIViewExtension::bottom(view), 110);
  EXPECT_EQ(UIViewExtension::centerX(view), 220);
}

TEST(SmallViews, StrikeThroughLineIsAsWideAsTheTextAtItsAlignment) {
  TestApp t;
  struct Case {
    plat::TextAlignment alignment;
    double x;
  };
  // "12345678" in the system font of 10 points is 40 points wide.
  const Case cases[] = {
      {plat::TextAlignment::Left, 0}, {plat::TextAlignment::Center, 30}, {plat::TextAlignment::Right, 60}};
  // The label is 100 wide and the text 40. Left alignment starts the line at 0, centred at (100 −
  // 40) / 2 = 30, right at 100 − 40 = 60. The line is 1 point high, at half the label's height of
  // 20.
  for (const auto& c : cases) {
    ITBaseLabel label(plat::Rect(0, 0, 100, 20));
    label.setFont(plat::Font::system(10));
    label.setText("12345678");
    label.setTextAlignment(c.alignment);
    label.setStrikeThroughEnabled(true);
    EXPECT_EQ(label.text(), "12345678");
    std::optional<plat::Rect> line;
    for (const auto& op : label.displayList()) {
      // Keeps the last FillRect recorded.
      if (op.kind == plat::DrawOp::Kind::FillRect) line = op.rect;
    }
    ASSERT_TRUE(line);
    EXPECT_EQ(*line, plat::Rect(c.x, 10, 40, 1));
  }
  ITBaseLabel plain(plat::Rect(0, 0, 100, 20));
  plain.setText("12345678");
  // Without setStrikeThroughEnabled, nothing at all is filled.
  for (const auto& op : plain.displayList()) EXPECT_NE(op.kind, plat::DrawOp::Kind::FillRect);
}

TEST(SmallViews, BarItemsAreSizedToTheirImageOrTitle) {
  TestApp t;
  int taps = 0;
  // An empty title still gives a button 30 points high, but with zero width.
  auto empty = UIBarButtonItemExtension::itemRightWithTarget("", [&] { ++taps; });
  EXPECT_EQ(empty->customView()->frame(), plat::Rect(0, 0, 0, 30));
  auto titled = UIBarButtonItemExtension::itemRightWithTarget("保存", [&] { ++taps; });
  EXPECT_EQ(titled->customView()->frame().width(), 30);  // two characters of 15 points
  auto* button = dynamic_cast<plat::Button*>(titled->customView().get());
  ASSERT_NE(button, nullptr);
  // A highlighted title turns grey, and sending touch-up-inside runs the given callback exactly
  // once.
  EXPECT_EQ(button->titleColorForState(plat::kControlStateHighlighted), plat::Color::rgb(185, 185, 185));
  button->sendActionsForControlEvents(plat::kControlEventTouchUpInside);
  EXPECT_EQ(taps, 1);

  // With images instead of a title, the frame takes the size of the current background image,
  // which must not be empty.
  auto back = UIBarButtonItemExtension::itemWithTarget([&] { ++taps; }, "icon_goback_normal", "icon_goback_highlight");
  auto* backButton = dynamic_cast<plat::Button*>(back->customView().get());
  ASSERT_NE(backButton, nullptr);
  ASSERT_TRUE(backButton->currentBackgroundImage());
  EXPECT_EQ(back->customView()->frame().size, backButton->currentBackgroundImage()->size());
  EXPECT_GT(back->customView()->frame().width(), 0);
}

TEST(SmallViews, LittleViewsKeepTheirLook) {
  TestApp t;
  ITButtonLabelItem item(plat::Rect(0, 0, 60, 100));
  // The image takes the top 70 of 100 points and the title the 30 below it, both at full width.
  EXPECT_EQ(item.imageRectForContentRect(plat::Rect(0, 0, 60, 100)), plat::Rect(0, 0, 60, 70));
  EXPECT_EQ(item.titleRectForContentRect(plat::Rect(0, 0, 60, 100)), plat::Rect(0, 70, 60, 30));

  ITBaseborderView border;
  EXPECT_EQ(border.layer().borderWidth(), 1);
  EXPECT_EQ(border.layer().borderColor(), plat::Color::rgb(236, 236, 236));

  auto window = std::make_shared<plat::Window>();
  auto round = std::make_shared<ITRoundImageView>(plat::Rect(0, 0, 40, 40));
  // The corner radius is checked after the view is added to a window; at half the 40-point side it
  // makes the view a circle.
  window->addSubview(round);
  EXPECT_EQ(round->layer().cornerRadius(), 20);
  EXPECT_TRUE(round->clipsToBounds());
  EXPECT_EQ(round->contentMode(), plat::ContentMode::ScaleAspectFill);

  UIViewLinkmanTouch touch(plat::Rect(0, 0, 100, 44));
  // The highlight colour shows while a touch is down, and white returns when the touch is
  // cancelled.
  touch.touchesBegan({});
  EXPECT_EQ(touch.backgroundColor(), plat::Color::rgb(227, 227, 227));
  touch.touchesCancelled({});
  EXPECT_EQ(touch.backgroundColor(), plat::Color::whiteColor());
}
