/*
 * Checks three salon widgets on screen: a round table of seats around a speaker, a
 * day-hour-minute-second countdown, and a five-price carousel. OnScreen puts each widget in a key
 * window and drives it with taps and swipes through its Driver. Taps records what the round table
 * tells its delegate. auctionSalon builds the invite info the round table is set up from: a
 * publisher, a bid price, a bidder and a list of attendees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "salons/ITCountdownTimeView.h"
#include "salons/ITPriceRoundView.h"
#include "salons/ITRoundnessView.h"
#include "support/TestApp.h"

namespace salons_test {
namespace {

// Keeps every user id the table reports, in order; std::nullopt stands for a tap that named
// nobody.
struct Taps : ITRoundnessViewDelegate {
  std::vector<std::optional<std::string>> users;
  void itAppointmentUserClick(const std::optional<std::string>& userId) override { users.push_back(userId); }
};

// A widget on screen in a key window, driven as a user would.
template <class View>
struct OnScreen {
  testing_support::TestApp app;
  std::shared_ptr<plat::Window> window = std::make_shared<plat::Window>();
  std::shared_ptr<View> view;
  plat::Driver driver;

  // Takes the widget's factory, puts the view in a key, visible window and runs the loop until
  // idle, so layout has happened before any test reads a frame.
  explicit OnScreen(std::shared_ptr<View> (*make)()) : view(make()) {
    window->addSubview(view);
    window->makeKeyAndVisible();
    driver.runUntilIdle();
  }
};

ITUser auctionUser(const std::string& id, const std::string& name = "") {
  ITUser u;
  u.userId = id;
  u.userName = name;
  return u;
}

// The publisher is always u-pub. The bidder is named 发布者 when its id is u-pub and 竞拍者 otherwise.
// The attendees are u-0 up to u-(attendees-1).
ITMyInviteInfo auctionSalon(const std::string& bidPrice, const std::string& bidder, int attendees) {
  ITMyInviteInfo r;
  r.user = auctionUser("u-pub", "发布者");
  r.bidPrice = bidPrice;
  r.bidUser = auctionUser(bidder, bidder == "u-pub" ? "发布者" : "竞拍者");
  for (int i = 0; i < attendees; ++i) r.appointmentUserList.push_back(auctionUser("u-" + std::to_string(i)));
  return r;
}

TEST(RoundTable, TenSeatsRunRoundTheTableBelowTheSpeaker) {
  OnScreen<ITRoundnessView> s(&ITRoundnessView::roundnessView);
  auto& table = *s.view;
  const auto picture = table.bj_imageView->image()->size();
  const double cx = table.contentView->bounds().width() / 2, cy = table.contentView->bounds().height() / 2;
  // y0 moves the centre down by half of the picture's extra height over its width, and r reaches
  // 18 points past the picture's half-width. For a 300 by 340 picture, y0 is cy + 20 and r is 168.
  const double y0 = cy + (picture.height - picture.width) / 2, r = picture.width / 2 + 18;
  for (int i = 0; i < ITRoundnessView::kSeats; ++i) {
    SCOPED_TRACE(i);
    auto* seat = table.seat(i);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->tag(), 999 + i);
    EXPECT_EQ(seat->frame().size, (plat::Size{40, 40}));
    EXPECT_EQ(seat->layer().cornerRadius(), 20);
    // Seat 0 sits at 315 degrees, and each later seat is 30 degrees less, so seat 9 sits at 45.
    // With y0 - r·cos, 315 puts seat 0 up and to the left. Seats 4 and 5, at 195 and 165, mirror
    // each other below y0.
    const double a = (315.0 - 30 * i) * M_PI / 180;
    EXPECT_NEAR(seat->center().x, cx + r * std::sin(a), 1e-9);
    EXPECT_NEAR(seat->center().y, y0 - r * std::cos(a), 1e-9);
  }
  EXPECT_LT(table.seat(0)->center().x, cx);  // up left
  EXPECT_LT(table.seat(0)->center().y, y0);
  EXPECT_GT(table.seat(9)->center().x, cx);  // up right
  // Seats 4 and 5 sit side by side across the bottom.
  EXPECT_NEAR(table.seat(4)->center().x + table.seat(5)->center().x, 2 * cx, 1e-9);
  EXPECT_NEAR(table.seat(4)->center().y, table.seat(5)->center().y, 1e-9);
  EXPECT_GT(table.seat(4)->center().y, y0);
}

TEST(RoundTable, TheSpeakerShowsOnlyAfterABidAndTapsNameTheirUsers) {
  OnScreen<ITRoundnessView> s(&ITRoundnessView::roundnessView);
  auto taps = std::make_shared<Taps>();
  s.view->delegate = taps;
  struct Case {
    const char* bidPrice;
    const char* bidder;
    bool speaker;
  } cases[] = {{"0", "u-pub", false}, {"", "u-pub", false}, {"0", "u-9", true}, {"120", "u-pub", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bidPrice) + " by " + c.bidder);
    s.view->setupWithinviteinfo(auctionSalon(c.bidPrice, c.bidder, 3));
    s.driver.runUntilIdle();
    EXPECT_EQ(!s.view->keynotespeakerContentView->isHidden(), c.speaker);
    taps->users.clear();
    ASSERT_TRUE(s.driver.tap("keynotespeakerImageView")) << s.driver.lastError();
    ASSERT_EQ(taps->users.size(), 1u);
    // The speaker image is tapped even when hidden. It reports the bidder only when shown and
    // reports nobody otherwise.
    EXPECT_EQ(taps->users[0], c.speaker ? std::optional<std::string>(c.bidder) : std::nullopt);
    if (c.speaker) {
      EXPECT_EQ(s.view->keynotespeakerNameLabel->text(), c.bidder == std::string("u-9") ? "竞拍者" : "发布者");
    }
  }
}

TEST(RoundTable, TwelveAttendeesFillTheTenSeatsAndFewerLeaveSeatsEmpty) {
  OnScreen<ITRoundnessView> s(&ITRoundnessView::roundnessView);
  auto taps = std::make_shared<Taps>();
  s.view->delegate = taps;
  s.view->setupWithinviteinfo(auctionSalon("0", "u-pub", 12));
  // Twelve attendees: the first ten take the seats in list order, and u-10 and u-11 get none.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.view->seat(i)->indicate, "u-" + std::to_string(i));
  ASSERT_TRUE(s.driver.tap("seat9"));
  s.view->setupWithinviteinfo(auctionSalon("0", "u-pub", 2));
  EXPECT_EQ(s.view->seat(1)->indicate, "u-1");
  EXPECT_EQ(s.view->seat(2)->indicate, "");
  ASSERT_TRUE(s.driver.tap("seat1"));
  ASSERT_TRUE(s.driver.tap("seat2"));
  // The seat9 tap came from the twelve-attendee setup. seat2 has been empty since the two-attendee
  // setup, so it reports nobody.
  EXPECT_EQ(taps->users, (std::vector<std::optional<std::string>>{"u-9", "u-1", std::nullopt}));
  s.view->delegate.reset();
  EXPECT_TRUE(s.driver.tap("seat1"));  // nobody to tell: nothing happens
}

TEST(Countdown, EachUnitFillsItsTwoBoxes) {
  OnScreen<ITCountdownTimeView> s(&ITCountdownTimeView::countdownTime);
  auto& v = *s.view;
  auto shown = [&] {
    std::string all;
    for (auto* l : {&v.dayfirstLabel, &v.daysecondLabel, &v.hoursfirstLabel, &v.hourssecondLabel, &v.minutesfirstLabel,
                    &v.minutessecondLabel, &v.secondsfirstLabel, &v.secondssecondLabel}) {
      // An empty label shows as "_", so a box left empty can be told apart from a shorter string.
      all += (*l)->text().empty() ? "_" : (*l)->text();
    }
    return all;
  };
  v.showTimeDateWithdayfirst("00", "01", "05", "09");
  EXPECT_EQ(shown(), "00010509");
  v.showTimeDateWithdayfirst("123", "23", "59", "58");  // a third character is not shown
  EXPECT_EQ(shown(), "12235958");
  v.showTimeDateWithdayfirst("7", "", "10", "00");  // a short text leaves its boxes empty
  EXPECT_EQ(shown(), "7___1000");
  EXPECT_EQ(v.dayfirstLabel->layer().cornerRadius(), 3);
  EXPECT_TRUE(v.secondssecondLabel->clipsToBounds());
}

TEST(PriceCarousel, StartsAtFiftyAndTurnsRoundBySwipes) {
  OnScreen<ITPriceRoundView> s(&ITPriceRoundView::priceRoundView);
  auto& v = *s.view;
  EXPECT_EQ(v.frame().height(), 95);
  EXPECT_EQ(v.selectedIndex(), 2);
  EXPECT_EQ(v.selectedPrice(), 50);
  EXPECT_FALSE(v.enable());
  std::vector<int> met;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(s.driver.swipe("priceRoundView", plat::kSwipeLeft)) << s.driver.lastError();
    met.push_back(v.selectedPrice());
  }
  // Five left swipes go once round the ring 10, 20, 50, 100, 500 from 50 at index 2. A swipe from
  // 500 goes back to 10.
  EXPECT_EQ(met, (std::vector<int>{100, 500, 10, 20, 50}));
  ASSERT_TRUE(s.driver.swipe("priceRoundView", plat::kSwipeRight));
  ASSERT_TRUE(s.driver.swipe("priceRoundView", plat::kSwipeRight));
  ASSERT_TRUE(s.driver.swipe("priceRoundView", plat::kSwipeRight));
  // Right swipes from 50 go to 20, then 10, then wrap to 500.
  EXPECT_EQ(v.selectedPrice(), 500);  // before 10 comes 500
}

TEST(PriceCarousel, TheChoiceIsLargeInTheMiddleWithSmallerNeighboursRoundIt) {
  OnScreen<ITPriceRoundView> s(&ITPriceRoundView::priceRoundView);
  auto& v = *s.view;
  v.setSelectedPrice(500);
  EXPECT_EQ(v.selectedIndex(), 4);
  s.driver.runUntilIdle();
  // From the left: 50 small, 100 middle, 500 large, 10 middle, 20 small; one gap between each.
  const int order[] = {2, 3, 4, 0, 1};
  const double widths[] = {v.smallSize, v.middleSize, v.largeSize, v.middleSize, v.smallSize};
  // Whatever width the five pictures leave over is split into four equal gaps. The last check
  // makes sure the fifth picture ends at the right edge.
  const double gap = (v.frame().width() - (v.largeSize + 2 * v.middleSize + 2 * v.smallSize)) / 4;
  double x = 0;
  for (int p = 0; p < 5; ++p) {
    SCOPED_TRACE(p);
    const auto frame = v.picture(order[p])->frame();
    EXPECT_DOUBLE_EQ(frame.x(), x);
    EXPECT_DOUBLE_EQ(frame.width(), widths[p]);
    EXPECT_DOUBLE_EQ(frame.y(), (95 - frame.height()) / 2);
    x += widths[p] + gap;
  }
  EXPECT_NEAR(x - gap, v.frame().width(), 1e-9);
  ASSERT_TRUE(s.driver.tap("price10")) << s.driver.lastError();
  EXPECT_EQ(v.selectedPrice(), 10);
  // Neither index 7 nor the price 30, which is not in the ring, moves the choice away from 10 at
  // index 0.
  v.setSelectedIndex(7);  // out of range: no change
  v.setSelectedPrice(30);
  EXPECT_EQ(v.selectedIndex(), 0);
}

TEST(PriceCarousel, DisabledItNeitherTurnsNorTakesTaps) {
  OnScreen<ITPriceRoundView> s(&ITPriceRoundView::priceRoundView);
  auto& v = *s.view;
  v.setEnable(false);
  // Turning the carousel off removes its swipe recognizers, and the swipe and tap that follow
  // leave 50 chosen.
  EXPECT_EQ(v.leftSwipe, nullptr);
  s.driver.swipe("priceRoundView", plat::kSwipeLeft);
  s.driver.tap("price10");
  EXPECT_EQ(v.selectedPrice(), 50);
  v.setEnable(true);
  // A single left swipe then moves exactly one step, to 100, which shows that the swipe did not
  // fire twice.
  v.setEnable(true);  // the swipes are added once
  EXPECT_TRUE(v.enable());
  ASSERT_TRUE(s.driver.swipe("priceRoundView", plat::kSwipeLeft));
  EXPECT_EQ(v.selectedPrice(), 100);
  ASSERT_TRUE(s.driver.tap("price20"));
  EXPECT_EQ(v.selectedPrice(), 20);
}

}  // namespace
}  // namespace salons_test
