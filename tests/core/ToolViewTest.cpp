/*
 * Checks the widgets built by ITToolView's static factories: list footers, portrait rows and
 * strips, price tiles, the star rating, an action button and a frame animation. Each test opens a
 * page in the harness; views that must be tapped are put on screen with show, and the others are
 * only inspected by frame, subviews and properties. The frames assume a screen 375 points wide.
 */
#include <gtest/gtest.h>

#include "core/ITBaseButton.h"
#include "core/ITRateView.h"
#include "core/ITToolView.h"
#include "core/UIViewLinkmanTouch.h"
#include "net/ITHttpImage.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "support/AppHarness.h"

using plat::Rect;
using testing_support::AppHarness;
using testing_support::nearRect;

namespace {

// Makes n records, the i-th with image name "p<i>.jpg" and id "user<i>".
std::vector<ITImage> people(int n) {
  std::vector<ITImage> out;
  for (int i = 0; i < n; ++i) {
    ITImage image;
    image.imageName = std::string("p").append(std::to_string(i)).append(".jpg");
    image.imageId = "user" + std::to_string(i);
    out.push_back(image);
  }
  return out;
}

// Collects every descendant of root of type T, depth first, each parent ahead of its children and
// root itself left out.
template <class T>
std::vector<T*> all(plat::View& root) {
  std::vector<T*> out;
  std::function<void(plat::View&)> walk = [&](plat::View& v) {
    for (const auto& s : v.subviews()) {
      if (auto* t = dynamic_cast<T*>(s.get())) out.push_back(t);
      walk(*s);
    }
  };
  walk(root);
  return out;
}

}  // namespace

// Each footer is 375 by 50, shows its fallback text when given an empty title, and shows the title
// instead when one is given. The action counts a tap only if the recognizer has a view. Only the
// two "more" footers are UIViewLinkmanTouch views. The last check centres the 100-wide label of
// the reviews footer at (375 - 100) / 2 = 137.5.
TEST(ToolView, FootersShowTheirDefaultTextsUnlessGivenATitleAndReportTaps) {
  AppHarness h;
  h.openPage();
  struct Case {
    std::shared_ptr<plat::View> (*make)(plat::GestureRecognizer::Action, const std::string&);
    const char* fallback;
    bool touchFeedback;
  };
  const Case cases[] = {{&ITToolView::toolTableViewFootermoreWithTargets, "更多留言", true},
                        {&ITToolView::tableViewFooterMoreWithTargets, "更多评价", true},
                        {&ITToolView::toolTableViewemptymoreWithTargets, "尚未有人发言哦~", false}};
  for (const auto& c : cases) {
    int taps = 0;
    auto footer = c.make([&](plat::GestureRecognizer& r) { taps += r.view() != nullptr; }, "");
    EXPECT_EQ(footer->frame(), Rect(0, 0, 375, 50));
    EXPECT_EQ(dynamic_cast<UIViewLinkmanTouch*>(footer.get()) != nullptr, c.touchFeedback);
    auto labels = all<plat::Label>(*footer);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0]->text(), c.fallback);
    // The footer is shown so the driver can tap its label, then removed before the next case.
    h.show(footer);
    ASSERT_TRUE(h.driver.tap(labels[0]));
    EXPECT_EQ(taps, 1) << c.fallback;
    footer->removeFromSuperview();
    auto titled = c.make([](plat::GestureRecognizer&) {}, "看看");
    EXPECT_EQ(all<plat::Label>(*titled)[0]->text(), "看看");
  }
  auto centred = ITToolView::tableViewFooterMoreWithTargets([](plat::GestureRecognizer&) {}, "");
  EXPECT_TRUE(nearRect(all<plat::Label>(*centred)[0]->frame(), Rect((375 - 100) / 2.0, 0, 100, 50)));
}

// An empty list's footer given no action is a text, not a control that does nothing.
TEST(ToolView, AnEmptyListFooterWithoutAnActionTakesNoTaps) {
  // With no action the footer takes no taps, and the screen dump carries its text and neither of
  // the two markers.
  AppHarness h;
  h.openPage();
  auto footer = ITToolView::toolTableViewemptymoreWithTargets(nullptr, "无最新账单信息");
  h.show(footer);
  EXPECT_FALSE(footer->takesTaps());
  EXPECT_EQ(h.screen().find("(no reference)"), std::string::npos) << h.screen();
  EXPECT_EQ(h.screen().find("(no label)"), std::string::npos) << h.screen();
  EXPECT_NE(h.screen().find("无最新账单信息"), std::string::npos) << h.screen();
}

// The row's width is 375 - 20 - 5 = 350, so each of six cells is about 58.3; with 8 records and 6
// as the second argument only six boxes are made. Each picture sits 5 points in, cell - 10 square
// and fully rounded, showing icon_user_man until its URL loads, with a 10-point caption along the
// bottom. The salon row with 3 records, 4 and 15 gets cells of (375 - 15) / 4 = 90, sits 5 points
// in and is 100 high.
TEST(ToolView, PortraitRowsShowAtMostTheirColumnsAndNoColumnsGiveAnEmptyRow) {
  AppHarness h;
  h.openPage();
  auto row = ITToolView::setupInviteImageView(people(8), 6, 20, true);
  const float width = 375 - 20 - 5, cell = width / 6;
  EXPECT_TRUE(nearRect(row->frame(), Rect(0, 0, width, cell)));
  ASSERT_EQ(row->subviews().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    auto& box = *row->subviews()[i];
    EXPECT_TRUE(nearRect(box.frame(), Rect(cell * i, 0, cell, cell)));
    auto* picture = dynamic_cast<plat::ImageView*>(box.subviews()[0].get());
    ASSERT_TRUE(picture);
    EXPECT_TRUE(nearRect(picture->frame(), Rect(5, 0, cell - 10, cell - 10)));
    EXPECT_EQ(picture->imageURL(), ITHttpImage::getImageUrlByFileName("p" + std::to_string(i) + ".jpg", 1));
    EXPECT_EQ(picture->image()->name(), "icon_user_man");
    EXPECT_EQ(picture->layer().cornerRadius(), (cell - 10) / 2);
    auto* caption = dynamic_cast<plat::Label*>(box.subviews()[1].get());
    EXPECT_EQ(caption->text(), "user" + std::to_string(i));
    EXPECT_TRUE(nearRect(caption->frame(), Rect(0, cell - 10, cell, 10)));
  }

  auto salon = ITToolView::setupsalonImageView(people(3), 4, 15, false);
  const float salonCell = (375.0f - 15) / 4;
  EXPECT_TRUE(nearRect(salon->frame(), Rect(5, 0, 375 - 15, salonCell + 10)));
  ASSERT_EQ(salon->subviews().size(), 3u);
  auto* salonPicture = salon->subviews()[2]->subviews()[0].get();
  EXPECT_TRUE(nearRect(salonPicture->frame(), Rect(0, 0, salonCell - 5, salonCell - 5)));
  EXPECT_EQ(salonPicture->contentMode(), plat::ContentMode::ScaleToFill);

  // Zero as the second argument gives a row of height 0 with no subviews in all three forms, the
  // one given an action included.
  for (auto empty : {ITToolView::setupInviteImageView(people(3), 0, 20, false),
                     ITToolView::setupsalonImageView(people(3), 0, 20, false),
                     ITToolView::setupInviteImageView(people(3), 0, 20, true, [](plat::GestureRecognizer&) {})}) {
    EXPECT_EQ(empty->frame().height(), 0);
    EXPECT_TRUE(empty->subviews().empty());
  }
}

// With an action and 4 as the second argument, all eight records are laid out as 88-point squares
// 91 apart: the last at 91 × 7 = 637 lies past the strip's 360-point width. Each tag is the
// record's index, and a tap reports the tag of the picture hit. Without an action the pictures
// take no interaction.
TEST(ToolView, APictureStripLaysOutEveryRecordAndTellsWhichWasTapped) {
  AppHarness h;
  h.openPage();
  std::vector<int> tapped;
  auto strip = ITToolView::setupInviteImageView(people(8), 4, 15, true,
                                                [&](plat::GestureRecognizer& r) { tapped.push_back(r.view()->tag()); });
  const float cell = (375.0f - 15) / 4;
  EXPECT_TRUE(nearRect(strip->frame(), Rect(0, 0, 375 - 15, cell)));
  ASSERT_EQ(strip->subviews().size(), 8u);
  auto& last = *strip->subviews()[7];
  EXPECT_TRUE(nearRect(last.frame(), Rect((cell + 1) * 7, 0, cell - 2, cell - 2)));
  EXPECT_GT(last.frame().x(), strip->frame().width());
  EXPECT_EQ(last.tag(), 7);
  EXPECT_EQ(dynamic_cast<plat::ImageView&>(last).image()->name(), "icon_default_down");
  h.show(strip);
  ASSERT_TRUE(h.driver.tap(strip->subviews()[2].get()));
  EXPECT_EQ(tapped, (std::vector<int>{2}));
  EXPECT_FALSE(
      ITToolView::setupInviteImageView(people(2), 4, 15, false, {})->subviews()[0]->isUserInteractionEnabled());
}

// 128.9 with both trailing flags false shows tiles for "1", "2" and "8" and no fraction. The tiles
// are 16 wide at 17-point steps inside a 48-wide container placed after the currency sign, and the
// whole view sits at (40 - height) / 2. 12.5 with both flags true has four tiles: the point is a
// 4-wide label in the given colour with no background, so the fourth tile starts at 16 + 1 + 16 +
// 1 + 4 + 1 = 39.
TEST(ToolView, APriceIsDrawnDigitByDigitOnTiles) {
  AppHarness h;
  h.openPage();
  auto price = ITToolView::numbertoPriceLabelViewWithnumber(128.9, 40, std::nullopt, 0, false, false);
  ASSERT_TRUE(price);
  auto& currency = dynamic_cast<plat::Label&>(*price->subviews()[0]);
  EXPECT_EQ(currency.text(), "￥");
  EXPECT_EQ(currency.textColor(), plat::Color::rgb(255, 174, 0));
  const double currencyWidth = currency.frame().width(), height = currency.frame().height();
  auto& digits = *price->subviews()[1];
  EXPECT_TRUE(nearRect(digits.frame(), Rect(currencyWidth, 0, 48, height)));
  std::vector<std::string> texts;
  for (size_t i = 0; i < digits.subviews().size(); ++i) {
    auto& tile = dynamic_cast<plat::Label&>(*digits.subviews()[i]);
    texts.push_back(tile.text());
    EXPECT_TRUE(nearRect(tile.frame(), Rect(17.0 * i, 0, 16, tile.frame().height())));
    EXPECT_EQ(tile.backgroundColor(), plat::Color::rgb(255, 174, 0));
    EXPECT_EQ(tile.textColor(), plat::Color::whiteColor());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "8"}));
  EXPECT_TRUE(nearRect(price->frame(), Rect(0, (40 - height) / 2, currencyWidth + 48 + 3, height)));

  auto decimals = ITToolView::numbertoPriceLabelViewWithnumber(12.5, 40, plat::Color::red(), 14, true, true);
  auto& tiles = *decimals->subviews()[1];
  ASSERT_EQ(tiles.subviews().size(), 4u);  // the money text "12.5"
  auto& point = dynamic_cast<plat::Label&>(*tiles.subviews()[2]);
  EXPECT_EQ(point.text(), ".");
  EXPECT_EQ(point.frame().width(), 4);
  EXPECT_EQ(point.textColor(), plat::Color::red());
  EXPECT_FALSE(point.backgroundColor());
  EXPECT_EQ(tiles.subviews()[3]->frame().x(), 16 + 1 + 16 + 1 + 4 + 1);
  EXPECT_EQ(tiles.frame().width(), 16 * 3 + 4);
}

// A score of 85 out of 100 shows as 85 / 100 × 5 = 4.25 stars. A size of 0 gives the default
// 17-point stars, and any other size is used as given, such as 30.
TEST(ToolView, TheRatingControlShowsAScoreOutOfAHundredAsStars) {
  AppHarness h;
  h.openPage();
  auto stars = ITToolView::addRateViewWithrating(85, true, 0, {});
  EXPECT_EQ(stars->tag(), 88888);
  EXPECT_FLOAT_EQ(stars->rating(), 4.25f);
  EXPECT_EQ(stars->starSize(), 17);
  EXPECT_FLOAT_EQ(stars->step(), 0.1f);
  EXPECT_TRUE(stars->canRate());
  EXPECT_EQ(stars->starFillMode(), 1);
  EXPECT_EQ(stars->starNormalColor(), plat::Color::rgb(246, 246, 246));
  EXPECT_EQ(stars->starFillColor(), plat::Color::rgb(253, 147, 12));
  EXPECT_EQ(stars->starBorderColor(), plat::Color::rgb(252, 159, 29));
  EXPECT_EQ(ITToolView::addRateViewWithrating(60, false, 30, {})->starSize(), 30);
}

// The button takes the title, system font 15 and the named background image, and one tap reaches
// its target once. Given two frames with 2 and 3 as the last arguments, the image view animates
// with aspect-fit and has stopped after six seconds of driver time.
TEST(ToolView, TheActionButtonAndTheFrameAnimation) {
  AppHarness h;
  h.openPage();
  int pressed = 0;
  auto button =
      ITToolView::messageInfoBtnWithTargets([&](plat::Control&) { ++pressed; }, "发消息", "button_div_selected");
  button->setFrame(Rect(10, 10, 100, 40));
  EXPECT_EQ(button->currentTitle(), "发消息");
  EXPECT_EQ(button->font(), plat::Font::system(15));
  EXPECT_EQ(button->currentBackgroundImage()->name(), "button_div_selected");
  h.show(button);
  ASSERT_TRUE(h.driver.tap(button.get()));
  EXPECT_EQ(pressed, 1);

  plat::ImageView view(Rect(0, 0, 20, 20));
  auto frame = plat::Image::named("dot_image_n");
  ITToolView::setupImageView(view, {frame, plat::Image::named("dot_image_h")}, 2, 3);
  EXPECT_EQ(view.animationImages().size(), 2u);
  EXPECT_EQ(view.contentMode(), plat::ContentMode::ScaleAspectFit);
  EXPECT_TRUE(view.isAnimating());
  h.driver.advance(std::chrono::seconds(6));
  EXPECT_FALSE(view.isAnimating());
}
