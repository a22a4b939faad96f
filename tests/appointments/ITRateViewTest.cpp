/*
 * Tests the five-star rating control and the graded view built on it. The control is driven
 * through its setters and raw touches, then read back two ways: through its star subviews, found
 * by tag, and through a delegate that records each rating it reports. The graded view turns a
 * score text into a read-only star row, plus a points label when asked for one. Each test makes
 * its own TestApp, and the touch test places the control in a window that its touches name.
 */
#include <gtest/gtest.h>

#include "appointments/ITgradedView.h"
#include "core/ITRateView.h"
#include "core/Star.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "support/TestApp.h"

using testing_support::TestApp;

namespace {

// Reads the fill of the five stars in order. A missing or non-Star view gives -1, so it fails the
// comparison rather than crashing on a null cast.
std::vector<double> starValues(ITRateView& view) {
  std::vector<double> values;
  for (int k = 0; k < 5; ++k) {
    auto* star = dynamic_cast<Star*>(view.viewWithTag(ITRateView::kFirstStarTag + k));
    values.push_back(star ? star->currentValue() : -1);
  }
  return values;
}

// Keeps every rating the control reports, in the order reported, so a test can check both the
// values and their count.
struct Recorder : ITRateViewDelegate {
  std::vector<float> ratings;
  void rateViewDidUpdateRating(ITRateView&, float rating) override { ratings.push_back(rating); }
};

// A touch at window x, with y 5, which is inside the 30-point-high row of default stars.
plat::Touch touchAt(double x, plat::Window& window) {
  plat::Touch touch;
  touch.windowLocation = {x, 5};
  touch.window = &window;
  return touch;
}

}  // namespace

TEST(ITRateView, ACreatedControlIsFiveStarsOfThirtyPoints) {
  TestApp t;
  auto view = ITRateView::rateViewWithRating(7);
  // Five default 30-point stars side by side give 150 × 30.
  EXPECT_EQ(view->frame(), plat::Rect(0, 0, 150, 30));
  EXPECT_EQ(view->rating(), 5);  // clamped at creation
  EXPECT_EQ(view->subviews().size(), 5u);
  // Tag 10003 is expected two stars in, at x 2 × 30 = 60.
  EXPECT_EQ(view->viewWithTag(10003)->frame(), plat::Rect(60, 0, 30, 30));
  EXPECT_EQ(view->starNormalColor(), plat::Color::darkGray());
  EXPECT_EQ(view->starFillColor(), plat::Color::lightGray());
  EXPECT_FALSE(view->canRate());
  // setFrame keeps the given origin but not the given size; the size stays that of the stars.
  view->setFrame(plat::Rect(10, 20, 999, 999));
  EXPECT_EQ(view->frame(), plat::Rect(10, 20, 150, 30));
}

TEST(ITRateView, EachStarFillsFromTheRatingAndTheDelegateHearsEveryChange) {
  TestApp t;
  auto view = ITRateView::rateViewWithRating(0);
  auto recorder = std::make_shared<Recorder>();
  view->setDelegate(plat::WeakRef<ITRateViewDelegate>(recorder));
  struct Case {
    float rating;
    std::vector<double> values;
  };
  // Each star holds the rating minus its index, clamped to 0…1, so 3.4 gives three full stars,
  // 0.4, then an empty one. Unlike at creation, setRating keeps 7 and -1 as given and only the
  // stars clamp. The delegate hears each of the five values unchanged.
  const Case cases[] = {{3.4f, {1, 1, 1, 0.4, 0}},
                        {0, {0, 0, 0, 0, 0}},
                        {5, {1, 1, 1, 1, 1}},
                        {7, {1, 1, 1, 1, 1}},
                        {-1, {0, 0, 0, 0, 0}}};
  for (const auto& c : cases) {
    view->setRating(c.rating);
    auto values = starValues(*view);
    for (size_t k = 0; k < 5; ++k) EXPECT_NEAR(values[k], c.values[k], 1e-5) << c.rating << " star " << k;
  }
  EXPECT_EQ(recorder->ratings, (std::vector<float>{3.4f, 0, 5, 7, -1}));
}

TEST(ITRateView, ATouchSnapsToTheStep) {
  TestApp t;
  auto window = std::make_shared<plat::Window>();
  auto view = ITRateView::rateViewWithRating(0);
  window->addSubview(view);
  struct Case {
    float step;
    double x;
    float rating;
  };
  // With 30-point stars, x 45 is 1.5 stars. With step 1, x 31 lies in the second star and gives 2.
  // With step 0.1, x 44 is 1.467 stars and rounds down to 1.4, while x 44.9 is 1.497, inside the
  // last tenth of a step, and gives 1.5.
  const Case cases[] = {
      {0, 45, 1.5f},                          // continuous
      {1, 31, 2},                             // anywhere inside star k gives k + 1
      {1, 1, 1},           {0.1f, 44, 1.4f},  // rounded down to a tenth ...
      {0.1f, 44.9f, 1.5f},                    // ... except within the last tenth of a step
      {0.1f, 200, 5},                         // beyond the right edge
      {0.1f, -5, 0},
  };
  for (const auto& c : cases) {
    // Rating is switched on again for each case, since the last part of the test switches it off.
    view->setCanRate(true);
    view->setStep(c.step);
    view->touchesEnded({touchAt(c.x, *window)});
    EXPECT_NEAR(view->rating(), c.rating, 1e-4) << "step " << c.step << " x " << c.x;
  }
  // The step is clamped to 0…1, so 3 becomes 1 and -1 becomes 0.
  view->setStep(3);
  EXPECT_EQ(view->step(), 1);
  view->setStep(-1);
  EXPECT_EQ(view->step(), 0);
  // A touch at x 75 would be 2.5 stars, so a rating still at 0 shows that the touch was ignored.
  view->setCanRate(false);
  view->touchesBegan({touchAt(75, *window)});
  EXPECT_NEAR(view->rating(), 0, 1e-4);
}

TEST(ITRateView, AppearanceSettersReachEveryStar) {
  TestApp t;
  auto view = ITRateView::rateViewWithRating(2.5f);
  // At star size 16, five stars make 80 × 16, and the fifth star starts at 4 × 16 = 64.
  view->setStarSize(16);
  EXPECT_EQ(view->frame().size, (plat::Size{80, 16}));
  EXPECT_EQ(view->viewWithTag(10005)->frame(), plat::Rect(64, 0, 16, 16));
  view->setStarFillColor(plat::Color::rgb(253, 147, 12));
  view->setStarBorderColor(plat::Color::rgb(252, 159, 29));
  view->setStarFillMode(2);
  for (int k = 0; k < 5; ++k) {
    auto* star = dynamic_cast<Star*>(view->viewWithTag(10001 + k));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->fillColor(), plat::Color::rgb(253, 147, 12));
    EXPECT_EQ(star->borderColor(), plat::Color::rgb(252, 159, 29));
    EXPECT_EQ(star->fillMode(), 2);
    EXPECT_EQ(star->size(), 16);
  }
  EXPECT_EQ(view->intrinsicContentSize(), (plat::Size{80, 16}));
}

TEST(GradedView, AScoreTextShowsItsStarsAndPoints) {
  TestApp app;
  struct Case {
    const char* text;
    bool shown;
    float stars;
    const char* label;
  };
  // Stars are the points divided by 20, so 90 gives 4.5 and 72.5 gives 3.625. Leading whitespace
  // and a trailing 分 are accepted. The label shows the points with one decimal followed by 分. A
  // blank text gives no view at all. Text that is no finite number, such as nan, an overflow or
  // hex, gives 0 points.
  const Case cases[] = {
      {"", false, 0, ""},
      {"  \r\n ", false, 0, ""},
      {"90", true, 4.5f, "90.0分"},
      {" 85", true, 4.25f, "85.0分"},
      {"72.5分", true, 3.625f, "72.5分"},
      {"100", true, 5, "100.0分"},
      {"未评分", true, 0, "0.0分"},  // a text that is no number draws empty stars
      {"nan", true, 0, "0.0分"},
      {"1e999", true, 0, "0.0分"},
      {"0x40", true, 0, "0.0分"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto view = ITgradedView::gradeView(c.text, true);
    ASSERT_EQ(view != nullptr, c.shown);
    if (!view) continue;
    auto* stars = dynamic_cast<ITRateView*>(view->viewWithTag(88888));
    ASSERT_NE(stars, nullptr);
    EXPECT_FLOAT_EQ(stars->rating(), c.stars);
    EXPECT_FALSE(stars->canRate());
    plat::Label* label = nullptr;
    // Keeps the last Label among the subviews.
    for (const auto& part : view->subviews()) {
      if (auto* l = dynamic_cast<plat::Label*>(part.get())) label = l;
    }
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.label);
  }
  // Without the label, the stars are the only subview.
  auto starsOnly = ITgradedView::gradeView("90", false);
  ASSERT_NE(starsOnly, nullptr);
  EXPECT_EQ(starsOnly->subviews().size(), 1u);
}
