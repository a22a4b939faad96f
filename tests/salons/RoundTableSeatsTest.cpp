// The round table of a salon without speaker on screen: nine seats on one circle round the table, seat 0 straight
// above its centre and the others 40 degrees apart counter-clockwise; a tap names the seat's user.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/graphics/Image.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "salons/ITRoundTableView.h"
#include "support/TestApp.h"

namespace salons_test {
namespace {

struct Heard : ITRoundTableViewDelegate {
  std::vector<std::string> users;
  void itAppointmentUserClick(const std::string& userId) override { users.push_back(userId); }
};

TEST(NospeakerRoundTable, NineSeatsCircleTheTableFromTheTopCounterClockwiseAndNameTheirUsers) {
  testing_support::TestApp app;
  auto window = std::make_shared<plat::Window>();
  auto table = ITRoundTableView::roundTableView();
  auto heard = std::make_shared<Heard>();
  table->setDelegate(heard);
  window->addSubview(table);
  window->makeKeyAndVisible();
  plat::Driver driver;
  driver.runUntilIdle();

  const auto picture = table->bj_imageView->image()->size();
  const double cx = table->contentView->bounds().width() / 2, cy = table->contentView->bounds().height() / 2;
  const double r = picture.width / 2 + 15;
  EXPECT_EQ(table->bj_imageView->frame().center(), (plat::Point{cx, cy}));
  for (int i = 0; i < ITRoundTableView::kSeats; ++i) {
    SCOPED_TRACE(i);
    auto* seat = table->seat(i);
    ASSERT_NE(seat, nullptr);
    EXPECT_EQ(seat->tag(), 999 + i);
    EXPECT_EQ(seat->frame().size, (plat::Size{40, 40}));
    EXPECT_EQ(seat->layer().cornerRadius(), 20);
    const double a = (360.0 - 40 * i) * std::numbers::pi / 180;
    EXPECT_NEAR(seat->center().x, cx + r * std::sin(a), 1e-9);
    EXPECT_NEAR(seat->center().y, cy - r * std::cos(a), 1e-9);
  }
  EXPECT_EQ(table->seat(ITRoundTableView::kSeats), nullptr);
  EXPECT_NEAR(table->seat(0)->center().x, cx, 1e-9);  // at the top
  EXPECT_LT(table->seat(1)->center().x, cx);          // then to the left
  EXPECT_GT(table->seat(8)->center().x, cx);          // and the last to the right of the top

  ITMyInviteInfo record;
  for (const char* id : {"u-1", "u-2"}) {
    ITUser u;
    u.userId = id;
    record.appointmentUserList.push_back(u);
  }
  table->setupWithinviteinfo(record);
  driver.runUntilIdle();
  ASSERT_TRUE(driver.tap(table->seat(1))) << driver.lastError();
  ASSERT_TRUE(driver.tap(table->seat(2))) << driver.lastError();
  EXPECT_EQ(heard->users, (std::vector<std::string>{"u-2", ""}));
}

}  // namespace
}  // namespace salons_test
