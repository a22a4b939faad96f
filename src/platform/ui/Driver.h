#pragma once
// Drives the toolkit as a user would, for tests and for the simulator's command shell: finds views by identifier
// or text, taps through hit-testing (so gesture recognisers, exclusive touch and covering views apply), types
// through the field's delegate, scrolls, pulls, selects rows, answers alerts, goes back, moves the clock, and reads
// the screen as text. Main thread only.
//
// Actions return false when they cannot be carried out and say why in lastError(); such an action delivers nothing.
// A touch is honest: the point is hit-tested first and the touch delivered only when it reaches the named view (or
// a view inside it, or the view that holds it when it takes no touches itself, or what a view that takes no touches
// lies on, as a finger on a label laid over a row presses the row); otherwise the error names the cover.
// A reference names one view: an identifier or a shown text, with "[N]" to pick among several (counted from 0 in
// screen order); a reference that fits several views not covered is refused with the matches listed.
// Actions do not turn the main loop (a tap that starts a server call leaves the loading overlay on screen);
// advance(), runUntilIdle() and settle() do.
//
// The screen text, one item per line:
//   screen: <top page's class> "<title>"
//   bar: <left items> | <title> | <right items>          (when a navigation bar is shown)
//   <Kind> #<identifier> "<text>" ... (<state>)           (each visible view that has something to say, indented
//                                                          two spaces per level; plain views are not printed;
//                                                          "(covered)" when a view drawn over it takes every
//                                                          touch on it (a label that takes none covers nothing);
//                                                          a list's rows and section headers in their order;
//                                                          a wheel's rows in view from the top, the selected
//                                                          one's line ending in "(selected)";
//                                                          the page leaving in a transition is not shown)
//   tabs: [<title>]* [<title> (<badge>)] ...              (when a tab bar is shown; * marks the selected tab)
//   keyboard: up #<identifier of the input>              (while the keyboard is shown)
//   overlay: "<text>" / toast: <icon> "<text>"           (loading overlays and toasts)
//   alert: "<title>" "<message>" [0:<button>] ...        (alerts, and "sheet: ..." for action sheets; the views of
//                                                          their content view indented under them; the top last)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GestureRecognizer.h"

namespace plat {

class View;
class Window;
class ViewController;

class Driver {
 public:
  Driver() = default;

  // --- finding (on screen: in a visible window, not hidden, inside the visible area)
  View* find(const std::string& identifier) const;
  std::vector<View*> findAll(const std::string& identifier) const;
  // Also hidden or scrolled-away views of the visible windows.
  View* findAny(const std::string& identifier) const;
  // The first view on screen whose shown text is exactly `text` (labels, button titles, field texts, tabs).
  View* findText(const std::string& text) const;
  template <class T>
  T* findAs(const std::string& identifier) const {
    return dynamic_cast<T*>(find(identifier));
  }

  // --- touches
  // A tap on the visible part of the view the reference names (its middle, else the middle of a quarter of it that
  // no other view covers).
  bool tap(const std::string& target);
  bool tap(View* view);
  bool tapAt(Point windowPoint);
  // Two fingers touching down at the same moment, then lifting in the same order.
  bool tapTogether(View* first, View* second);
  bool swipe(const std::string& target, SwipeDirection direction);
  bool swipeAt(Point windowPoint, SwipeDirection direction);
  bool longPress(const std::string& target, Duration hold = std::chrono::seconds(1));

  // --- text (the field becomes first responder by a tap when it is not)
  // Types character by character (each through the delegate's shouldChange).
  bool type(const std::string& field, const std::string& text);
  // Inserts the whole text in one edit, as pasting does.
  bool paste(const std::string& field, const std::string& text);
  // Puts the text in place of all the field holds, in one edit, as a keyboard's suggestion of a one-time code does.
  bool replaceText(const std::string& field, const std::string& text);
  // Composes with the input method (marked text), then commits the chosen characters.
  bool compose(const std::string& field, const std::string& composing);
  bool commit(const std::string& field, const std::string& chosen);
  bool deleteBackward(const std::string& field, int count = 1);
  // Return in the given field, or in the field that has the keyboard.
  bool pressReturn(const std::string& field = "");
  bool clear(const std::string& field);
  // Ends editing in the key window (the keyboard goes away).
  void dismissKeyboard();

  // --- scrolling, lists and wheels
  // Drags the scroll view (or the first one on screen) by the amount of content, as a finger would. A wheel (a
  // PickerView, one of its columns or a row in view) is turned instead: a finger drags the column through the
  // window (hit-tested as a tap is) by `dy` the other way, so that down brings the later rows to the middle, and it
  // settles on the nearest whole row; a turn of less than half a row moves nothing. A wheel of several columns is
  // turned by naming a column or a row; it turns only up or down.
  bool scroll(const std::string& scrollView, double dx, double dy);
  // Pulls the list down past its top (refresh header) or up past its end (load-more footer) and lets go.
  bool pullDown(const std::string& scrollView = "");
  bool pullUp(const std::string& scrollView = "");
  // Taps the row (scrolled into view first); the table by identifier or the first one on screen.
  bool selectRow(const std::string& table, int section, int row);
  // Named a wheel (or a column or row of one), the section is its column (counted from 0) and it is turned to the
  // row as a user would: dragged there through the window, or the row tapped when it is selected already; either
  // way the page hears of it as of a tap on the row.
  bool selectRow(const std::string& table, int row) { return selectRow(table, 0, row); }
  // Taps the index title of the table's section index.
  bool selectIndexTitle(const std::string& table, const std::string& title);

  // --- alerts and action sheets (the topmost)
  bool answerAlert(const std::string& buttonTitle);
  bool answerAlert(int buttonIndex);

  // --- the application put away with the home button and brought back by its icon (the delegate and the
  // lifecycle notifications hear of each step); false when it is already there
  bool enterBackground();
  bool enterForeground();

  // --- the back camera
  // Holds the QR picture of the text (or the picture of a file) before the camera stand-in until a code reader has
  // handed a code from it to its delegate (at most kCameraHoldLimit on the clock, the clock moving a frame at a
  // time), then takes it away. False when the picture cannot be made or read, or no reader read a code from it in
  // that time (no reader with a delegate, the camera refused, no code in the picture).
  bool showCodeToCamera(const std::string& text);
  bool showPictureToCamera(const std::string& file);
  static constexpr Duration kCameraHoldLimit = std::chrono::seconds(2);

  // --- navigation
  // The top page's back item: the left bar item, else the back button.
  bool back();

  // --- time
  // Lets `d` pass, ending early once `stop` (when given) holds, asked as the loop turns, at least every few
  // milliseconds.
  void advance(Duration d, const std::function<bool()>& stop = nullptr);
  void runUntilIdle();
  // Lets the loop settle: transitions, animations and the keyboard finish, posted tasks run and finished server
  // calls are delivered, within kSettleLimit of clock time (on either clock). The short one-shot timers started
  // since the last settle or advance (a delay of at most kOpeningTimerLimit, due within that much of the start of
  // this settle) also run, with what they start: a page that asks its first data a moment after it opens is
  // settled when its data is shown. Repeating timers, longer delays and later ticks of a countdown do not hold it.
  void settle();
  static constexpr Duration kSettleLimit = std::chrono::seconds(3);
  static constexpr Duration kOpeningTimerLimit = std::chrono::seconds(1);

  ViewController* visibleController() const;
  // What the screen shows, as text. A view that takes taps but has no reference or no label to read carries
  // "(no reference)" or "(no label)" on its line.
  std::string screenText() const;
  // Every toast shown from this mark on is listed by toastsGoneSince.
  uint64_t toastMark() const;
  // The lines ("toast: ...", as the screen text writes them) of the toasts shown from the mark on that the screen
  // shows no more, in the order they showed: what a user saw come and go while the page worked.
  std::vector<std::string> toastsGoneSince(uint64_t mark) const;
  // The line of one view with those marks added when it takes taps and lacks a reference or a label.
  static std::string withTapMarks(const View& v, std::string line);
  const std::string& lastError() const { return error_; }

 private:
  bool fail(std::string message) const;
  bool waitForCodeRead();
  View* resolve(const std::string& target) const;
  bool focus(View* field);
  View* textInput(const std::string& field);
  View* firstScrollView(const std::string& identifier, bool wantsHeader, bool wantsFooter) const;
  bool tapPoint(Point p, View* expected);
  // Where a finger meant for the view lands, when it lands on the view (else none, and the error names the cover).
  std::optional<Point> fingerOn(View* view) const;
  // A finger put on the view where a tap would land, moved by (dx, dy) in five steps, and lifted.
  bool drag(View* view, double dx, double dy);
  bool dragAt(Point windowPoint, double dx, double dy);
  bool turnWheel(View* target, double dy);
  bool selectWheelRow(View* target, int component, int row);
  // Where a touch meant for the view would land on it, when one would.
  std::optional<Point> touchPoint(View* view) const;
  // Whether, at every point a finger would try on the view, a view drawn over it takes the touch.
  bool isCovered(View* view) const;
  // The latest end of what is still moving on screen, if anything is.
  std::optional<TimePoint> motionEnd() const;
  void layoutAll() const;

  mutable std::string error_;
  // Timers from this mark on were started by the current step (the actions since the clock last moved).
  uint64_t stepMark_ = 0;
};

}  // namespace plat
