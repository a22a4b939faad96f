// Every wheel of the pages turned against the demo server as a finger turns it: each opens on its selection with
// the rows around it, and reaches rows far from its first ones (a province past the fifth, a degree below the
// fold, a year after 1939, a head count of 10, the last bank), the page's field following each turn.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ItclientRun.h"

namespace {

using testing_support::commandOutput;
using testing_support::has;

TEST(ItclientWheelsWalk, EveryWheelTurnsToRowsFarFromItsFirstAndItsFieldFollows) {
  testing_support::ItclientRun run = testing_support::runWalk("wheels-walk.txt");
  ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
  const std::string& out = run.output;
  struct Case {
    const char* command;
    std::vector<std::string> shown;  // lines (or their starts) the screen after the command holds
  };
  const Case cases[] = {
      // The wheel opens on the place the profile holds, in the form the page writes it.
      {"tap nativePlaceTxt",
       {"#sexPickerView.row10.0 \"浙江省\" (selected)", "#sexPickerView.row0.1 \"杭州市\" (selected)"}},
      // The province turned to by its row reloads the cities; a swipe up then turns the cities two rows on.
      {"select sexPickerView 0 18",
       {"#sexPickerView.row18.0 \"广东省\" (selected)", "#sexPickerView.row0.1 \"广州市\" (selected)",
        "#nativePlaceTxt \"广东省 广州市\""}},
      {"swipe sexPickerView.row0.1 up",
       {"#sexPickerView.row2.1 \"深圳市\" (selected)", "#nativePlaceTxt \"广东省 深圳市\""}},
      // Dragged past its end, the degree wheel stops on its last row.
      {"scroll gradePickerView down 600", {"#gradePickerView.row5 \"其他\" (selected)", "#gradeTxt \"其他\""}},
      // The years open on 1980 in the middle band, two rows on either side, and turn thirty rows on to 2010.
      {"tap timeRow",
       {"#timePickeView.row43.0 \"1978年\"", "#timePickeView.row45.0 \"1980年\" (selected)",
        "#timePickeView.row47.0 \"1982年\"", "#starTimeLbl \"1980\""}},
      {"scroll timePickeView.column0 down 1800",
       {"#timePickeView.row75.0 \"2010年\" (selected)", "#starTimeLbl \"2010\""}},
      {"select timePickeView 1 79", {"#timePickeView.row79.1 \"2014年\" (selected)", "#endTimeLbl \"2014\""}},
      {"wait 3", {"#schoolNameLbl \"南京大学\"", "#periodLbl \"2010~2014\""}},
      {"scroll invitePickerView down 396", {"#invitePickerView.row9 \"10人\" (selected)"}},
      {"tap inviteConfirmBtn", {"#inviteCountLabel \"10人\""}},
      {"select picker 17", {"#picker.row17 \"恒丰银行\" (selected)"}},
      {"tap coverView", {"#bankNameFieid \"恒丰银行\""}},
  };
  for (const Case& c : cases) {
    const std::string screen = commandOutput(out, c.command);
    ASSERT_FALSE(screen.empty()) << c.command << "\n" << out;
    for (const auto& line : c.shown) EXPECT_TRUE(has(screen, line)) << c.command << ": " << line << "\n" << screen;
  }
  // Only the rows around the selection are on screen: none of the first years while the wheel stands on 1980.
  const std::string years = commandOutput(out, "tap timeRow");
  EXPECT_FALSE(has(years, "#timePickeView.row0.0")) << years;
  EXPECT_FALSE(has(years, "#timePickeView.row42.0")) << years;
  EXPECT_FALSE(has(years, "#timePickeView.row48.0")) << years;
}

}  // namespace
