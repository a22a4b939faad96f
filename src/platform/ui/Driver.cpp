#include "platform/ui/Driver.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Utf.h"
#include "platform/standins/photos/Camera.h"
#include "platform/standins/qr/CodeCapture.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Object.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Refresh.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// The visible windows, the topmost first.
std::vector<std::shared_ptr<Window>> windowsTopFirst() {
  auto all = UiApplication::shared().windows();
  std::vector<std::shared_ptr<Window>> out;
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (!(*it)->isHidden()) out.push_back(*it);
  }
  return out;
}

// The root view of a page that a transition is taking off screen: what a user sees and touches is the page arriving.
bool isLeaving(const View* v) {
  const ViewController* c = v->viewController();
  return c && c->appearState() == AppearState::Disappearing;
}

// Walks the shown views in order (pre-order); `visit` gets the view, the part of it in view and whether any of
// it is in view, and answers whether to go on into its subviews.
void walkShown(View* v, const Rect& clip, const std::function<bool(View*, const Rect&, bool)>& visit) {
  if (v->isHidden() || v->alpha() <= 0.01 || isLeaving(v)) return;
  Rect r = v->frameInWindow();
  bool onScreen = r.intersects(clip);
  Rect visible = onScreen ? r.intersection(clip) : Rect();
  if (!visit(v, visible, onScreen)) return;
  Rect childClip = v->clipsToBounds() ? visible : clip;
  auto children = v->subviews();
  for (auto& c : children) walkShown(c.get(), childClip, visit);
}

void walkAll(View* v, const std::function<void(View*)>& visit) {
  visit(v);
  auto children = v->subviews();
  for (auto& c : children) walkAll(c.get(), visit);
}

// The part of the view that is on screen, in window coordinates.
Rect visibleRect(const View* v) {
  Rect r = v->frameInWindow();
  for (const View* a = v->superview(); a; a = a->superview()) {
    if (a->clipsToBounds() || !a->superview())
      r = r.intersects(a->frameInWindow()) ? r.intersection(a->frameInWindow()) : Rect();
  }
  return r;
}

std::string describeForError(const View* v) {
  if (!v) return "nothing";
  std::string d = v->describe();
  if (!d.empty()) return d;
  // A plain view says little by itself: name the nearest view around it that says something.
  for (const View* a = v->superview(); a; a = a->superview()) {
    if (std::string around = a->describe(); !around.empty()) return v->kindName() + " in " + around;
    if (const ViewController* c = a->viewController()) return v->kindName() + " in the view of " + c->className();
  }
  return v->kindName();
}

// The view a touch at the window point would reach; nothing is delivered.
View* hitAt(Point p) {
  Window* window = UiApplication::shared().windowAt(p);
  if (!window) return nullptr;
  window->layoutIfNeeded();
  return window->hitTest(p);
}

// The views from the window down to the view itself.
std::vector<const View*> ancestry(const View* v) {
  std::vector<const View*> chain;
  for (; v; v = v->superview()) chain.push_back(v);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// Where the view stands among the views, the first at 0.
template <class Views>
std::ptrdiff_t placeAmong(const Views& views, const View* v) {
  return std::find_if(views.begin(), views.end(), [v](const auto& x) { return x.get() == v; }) - views.begin();
}

// Whether `upper` is drawn over `lower`: in a window above the other's, or in one window in a later branch of the
// view where their ancestries part. A view is never over one that holds it or that it holds.
bool drawnOver(const View* upper, const View* lower) {
  if (!upper || !lower) return false;
  const auto up = ancestry(upper), low = ancestry(lower);
  if (up.front() != low.front()) {
    const auto windows = UiApplication::shared().windows();
    return placeAmong(windows, up.front()) > placeAmong(windows, low.front());
  }
  size_t parted = 1;
  while (parted < up.size() && parted < low.size() && up[parted] == low[parted]) ++parted;
  if (parted == up.size() || parted == low.size()) return false;
  const auto siblings = up[parted - 1]->subviews();
  return placeAmong(siblings, up[parted]) > placeAmong(siblings, low[parted]);
}

// Whether a touch that reaches `landed` is a touch on `meant`: the view itself, a view inside it, the view holding
// it when it takes no touches of its own (a label in a cell), or for a view that takes no touches, what it lies on
// (a label laid over a row): hit-testing passes through such a view, so a finger on it presses what lies beneath.
bool touches(const View* landed, const View* meant) {
  if (!landed) return false;
  if (landed->isDescendantOf(meant) || meant->isDescendantOf(landed)) return true;
  return !meant->isUserInteractionEnabled() && !drawnOver(landed, meant);
}

// The middle of the rectangle, then the middles of its quarters: the points a finger would try.
std::vector<Point> touchCandidates(const Rect& r) {
  Point c = r.center();
  double qx = r.width() / 4, qy = r.height() / 4;
  return {c, {c.x - qx, c.y - qy}, {c.x + qx, c.y - qy}, {c.x - qx, c.y + qy}, {c.x + qx, c.y + qy}};
}

// Keeps the outermost of matches nested in one another (a button and its title label show the same text).
std::vector<View*> outermost(const std::vector<View*>& views) {
  std::vector<View*> out;
  for (View* v : views) {
    bool nested = std::any_of(views.begin(), views.end(), [&](View* o) { return o != v && v->isDescendantOf(o); });
    if (!nested) out.push_back(v);
  }
  return out;
}

// "name[3]" is the fourth view that "name" matches.
std::pair<std::string, std::optional<size_t>> splitReference(const std::string& target) {
  size_t open = target.rfind('[');
  if (open == std::string::npos || open == 0 || target.back() != ']' || target.size() - open < 3) return {target, {}};
  std::string digits = target.substr(open + 1, target.size() - open - 2);
  if (digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return {target, {}};
  }
  return {target.substr(0, open), static_cast<size_t>(std::stoul(digits))};
}

// An argument repeated in a message, cut where it would flood the output.
std::string shownArgument(const std::string& s) {
  constexpr size_t kLimit = 200;
  if (s.size() <= kLimit) return s;
  size_t cut = kLimit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "…";
}

std::vector<std::string> graphemes(const std::string& text) {
  std::vector<std::string> out;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  std::unique_ptr<icu::BreakIterator> it(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  if (U_FAILURE(status) || !it) {
    out.push_back(text);
    return out;
  }
  it->setText(u);
  int32_t start = it->first();
  for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
    std::string piece;
    u.tempSubStringBetween(start, end).toUTF8String(piece);
    out.push_back(std::move(piece));
  }
  return out;
}

bool insertInto(View* input, const std::string& s) {
  if (auto* f = dynamic_cast<TextField*>(input)) return f->insertText(s);
  if (auto* t = dynamic_cast<TextView*>(input)) return t->insertText(s);
  return false;
}

}  // namespace

bool Driver::fail(std::string message) const {
  error_ = std::move(message);
  return false;
}

void Driver::layoutAll() const {
  for (auto& w : UiApplication::shared().windows()) w->layoutIfNeeded();
}

// --- finding

std::vector<View*> Driver::findAll(const std::string& identifier) const {
  layoutAll();
  std::vector<View*> out;
  for (auto& w : windowsTopFirst()) {
    walkShown(w.get(), w->frame(), [&](View* v, const Rect&, bool onScreen) {
      if (onScreen && v->identifier() == identifier) out.push_back(v);
      return true;
    });
  }
  return out;
}

View* Driver::find(const std::string& identifier) const {
  auto all = findAll(identifier);
  return all.empty() ? nullptr : all.front();
}

View* Driver::findAny(const std::string& identifier) const {
  layoutAll();
  View* found = nullptr;
  for (auto& w : windowsTopFirst()) {
    walkAll(w.get(), [&](View* v) {
      if (!found && v->identifier() == identifier) found = v;
    });
    if (found) break;
  }
  return found;
}

View* Driver::findText(const std::string& text) const {
  layoutAll();
  View* found = nullptr;
  for (auto& w : windowsTopFirst()) {
    walkShown(w.get(), w->frame(), [&](View* v, const Rect&, bool onScreen) {
      if (!found && onScreen && !text.empty() && v->visibleText() == text) found = v;
      return !found;
    });
    if (found) break;
  }
  return found;
}

View* Driver::resolve(const std::string& target) const {
  const auto reference = splitReference(target);
  const std::string& name = reference.first;
  const auto& index = reference.second;
  std::vector<View*> matches = outermost(findAll(name));
  if (matches.empty()) {
    layoutAll();
    for (auto& w : windowsTopFirst()) {
      walkShown(w.get(), w->frame(), [&](View* v, const Rect&, bool onScreen) {
        if (onScreen && !name.empty() && v->visibleText() == name) matches.push_back(v);
        return true;
      });
    }
    matches = outermost(matches);
  }
  if (matches.empty()) {
    fail("no view \"" + shownArgument(name) + "\" on screen");
    return nullptr;
  }
  if (index) {
    if (*index < matches.size()) return matches[*index];
    fail("\"" + shownArgument(name) + "\" names " + std::to_string(matches.size()) + " view" +
         (matches.size() == 1 ? "" : "s") + " on screen, counted from 0");
    return nullptr;
  }
  if (matches.size() == 1) return matches.front();
  std::vector<size_t> open;
  for (size_t i = 0; i < matches.size(); ++i) {
    if (!isCovered(matches[i])) open.push_back(i);
  }
  // All of them covered: the tap on the first names what covers it.
  if (open.empty()) return matches.front();
  if (open.size() == 1) return matches[open.front()];
  constexpr size_t kListed = 20;
  std::string message = "\"" + shownArgument(name) + "\" names " + std::to_string(open.size()) + " views; name one:";
  for (size_t k = 0; k < open.size() && k < kListed; ++k) {
    View* v = matches[open[k]];
    message += "\n  " + name + "[" + std::to_string(open[k]) + "]  " + describeForError(v);
  }
  if (open.size() > kListed) message += "\n  ... and " + std::to_string(open.size() - kListed) + " more";
  fail(message);
  return nullptr;
}

std::optional<Point> Driver::touchPoint(View* view) const {
  Rect r = visibleRect(view);
  if (r.isEmpty()) return std::nullopt;
  for (Point p : touchCandidates(r)) {
    if (touches(hitAt(p), view)) return p;
  }
  return std::nullopt;
}

bool Driver::isCovered(View* view) const {
  Rect r = visibleRect(view);
  if (r.isEmpty()) return false;
  bool coverSeen = false;
  for (Point p : touchCandidates(r)) {
    View* landed = hitAt(p);
    if (touches(landed, view)) return false;
    coverSeen = coverSeen || drawnOver(landed, view);
  }
  return coverSeen;
}

// --- touches

bool Driver::tapPoint(Point p, View* expected) {
  Window* window = UiApplication::shared().windowAt(p);
  if (!window) return fail("no window at the tapped point");
  auto keepWindow = window->shared_from_this();
  // A refused tap must change nothing, so where it would land is asked before any touch is delivered.
  View* landed = hitAt(p);
  if (!landed) {
    char where[64];
    std::snprintf(where, sizeof where, "(%g, %g)", p.x, p.y);
    return fail(std::string("the tap at ") + where + " reached no view" +
                (expected ? " (meant for " + describeForError(expected) + ")" : ""));
  }
  if (expected && !touches(landed, expected)) {
    return fail("the tap on " + describeForError(expected) + " landed on " + describeForError(landed));
  }
  std::shared_ptr<View> keepExpected = expected ? expected->shared_from_this() : nullptr;
  int id = window->touchBegan(p);
  std::shared_ptr<View> keepLanded = landed->shared_from_this();
  window->touchEnded(id, p);
  layoutAll();
  return true;
}

bool Driver::tap(View* view) {
  layoutAll();
  if (!view) return fail("nothing to tap");
  if (!view->isVisibleOnScreen()) return fail(describeForError(view) + " is not on screen");
  Rect r = visibleRect(view);
  if (r.isEmpty()) return fail(describeForError(view) + " is not on screen");
  std::optional<Point> p = touchPoint(view);
  return tapPoint(p ? *p : r.center(), view);
}

bool Driver::tap(const std::string& target) {
  View* v = resolve(target);
  return v ? tap(v) : false;
}

bool Driver::tapAt(Point p) {
  layoutAll();
  return tapPoint(p, nullptr);
}

bool Driver::tapTogether(View* first, View* second) {
  layoutAll();
  if (!first || !second) return fail("nothing to tap");
  Point pa = visibleRect(first).center(), pb = visibleRect(second).center();
  Window* wa = UiApplication::shared().windowAt(pa);
  Window* wb = UiApplication::shared().windowAt(pb);
  if (!wa || !wb) return fail("no window at the tapped point");
  auto keepA = first->shared_from_this(), keepB = second->shared_from_this();
  int a = wa->touchBegan(pa);
  int b = wb->touchBegan(pb);
  wa->touchEnded(a, pa);
  wb->touchEnded(b, pb);
  layoutAll();
  return true;
}

bool Driver::dragAt(Point p, double dx, double dy) {
  layoutAll();
  Window* window = UiApplication::shared().windowAt(p);
  if (!window) return fail("no window at the touched point");
  auto keep = window->shared_from_this();
  int id = window->touchBegan(p);
  Point at = p;
  for (int i = 0; i < 5; ++i) {
    at = {at.x + dx / 5, at.y + dy / 5};
    window->touchMoved(id, at);
  }
  window->touchEnded(id, at);
  layoutAll();
  return true;
}

std::optional<Point> Driver::fingerOn(View* view) const {
  layoutAll();
  Rect r = view ? visibleRect(view) : Rect();
  if (!view || !view->isVisibleOnScreen() || r.isEmpty()) {
    fail(describeForError(view) + " is not on screen");
    return std::nullopt;
  }
  // As for a tap, nothing is delivered when the finger would land on something over the view.
  const Point p = touchPoint(view).value_or(r.center());
  View* landed = hitAt(p);
  if (!touches(landed, view)) {
    fail("the touch on " + describeForError(view) + " landed on " + describeForError(landed));
    return std::nullopt;
  }
  return p;
}

bool Driver::drag(View* view, double dx, double dy) {
  const std::optional<Point> p = fingerOn(view);
  return p && dragAt(*p, dx, dy);
}

bool Driver::swipeAt(Point p, SwipeDirection direction) {
  const double dx = direction == kSwipeRight ? 1 : direction == kSwipeLeft ? -1 : 0;
  const double dy = direction == kSwipeDown ? 1 : direction == kSwipeUp ? -1 : 0;
  return dragAt(p, dx * 100, dy * 100);
}

bool Driver::swipe(const std::string& target, SwipeDirection direction) {
  if (target.empty()) {
    // From the edge of the screen where the swipe starts.
    Size s = Screen::current().size();
    Point start = direction == kSwipeRight  ? Point{5, s.height / 2}
                  : direction == kSwipeLeft ? Point{s.width - 5, s.height / 2}
                  : direction == kSwipeDown ? Point{s.width / 2, 5}
                                            : Point{s.width / 2, s.height - 5};
    return swipeAt(start, direction);
  }
  View* v = resolve(target);
  if (!v) return false;
  return swipeAt(visibleRect(v).center(), direction);
}

bool Driver::longPress(const std::string& target, Duration hold) {
  View* v = resolve(target);
  if (!v) return false;
  Point p = visibleRect(v).center();
  Window* window = UiApplication::shared().windowAt(p);
  if (!window) return fail("no window at the pressed point");
  auto keep = window->shared_from_this();
  int id = window->touchBegan(p);
  advance(hold);
  window->touchEnded(id, p);
  layoutAll();
  return true;
}

// --- text

View* Driver::textInput(const std::string& field) {
  View* v = resolve(field);
  if (!v && error_.find("no view") != 0) return nullptr;
  if (!v) v = findAny(field);
  if (!v) {
    fail("no text input \"" + shownArgument(field) + "\"");
    return nullptr;
  }
  if (!dynamic_cast<TextField*>(v) && !dynamic_cast<TextView*>(v)) {
    fail(describeForError(v) + " is not a text input");
    return nullptr;
  }
  return v;
}

bool Driver::focus(View* field) {
  if (field->isFirstResponder()) return true;
  if (!tap(field)) return false;
  if (!field->isFirstResponder()) return fail(describeForError(field) + " did not take the keyboard");
  return true;
}

bool Driver::type(const std::string& field, const std::string& text) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  auto keep = input->shared_from_this();
  for (const auto& g : graphemes(text)) insertInto(input, g);
  layoutAll();
  return true;
}

bool Driver::paste(const std::string& field, const std::string& text) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  auto keep = input->shared_from_this();
  insertInto(input, text);
  layoutAll();
  return true;
}

bool Driver::replaceText(const std::string& field, const std::string& text) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  auto keep = input->shared_from_this();
  if (auto* f = dynamic_cast<TextField*>(input)) {
    f->setSelectedRange(TextRange{0, utf16Length(f->text())});
  } else {
    auto* v = static_cast<TextView*>(input);
    v->setSelectedRange(TextRange{0, utf16Length(v->text())});
  }
  const bool taken = insertInto(input, text);
  layoutAll();
  return taken ? true : fail(describeForError(input) + " did not take the text");
}

bool Driver::compose(const std::string& field, const std::string& composing) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  if (auto* f = dynamic_cast<TextField*>(input)) return f->setMarkedText(composing);
  return static_cast<TextView*>(input)->setMarkedText(composing);
}

bool Driver::commit(const std::string& field, const std::string& chosen) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  bool ok = false;
  if (auto* f = dynamic_cast<TextField*>(input)) {
    ok = f->commitMarkedText(chosen);
  } else {
    ok = static_cast<TextView*>(input)->commitMarkedText(chosen);
  }
  return ok ? true : fail("nothing is being composed in " + describeForError(input));
}

bool Driver::deleteBackward(const std::string& field, int count) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  for (int i = 0; i < count; ++i) {
    if (auto* f = dynamic_cast<TextField*>(input)) {
      f->deleteBackward();
    } else {
      static_cast<TextView*>(input)->deleteBackward();
    }
  }
  return true;
}

bool Driver::pressReturn(const std::string& field) {
  View* input = nullptr;
  if (field.empty()) {
    input = UiApplication::shared().firstResponder();
    if (!input) return fail("no text input has the keyboard");
  } else {
    input = textInput(field);
    if (!input || !focus(input)) return false;
  }
  auto keep = input->shared_from_this();
  bool ok = false;
  if (auto* f = dynamic_cast<TextField*>(input)) {
    ok = f->pressReturn();
  } else if (auto* t = dynamic_cast<TextView*>(input)) {
    ok = t->pressReturn();
  }
  layoutAll();
  return ok ? true : fail("the Return key of " + describeForError(input) + " did nothing");
}

bool Driver::clear(const std::string& field) {
  View* input = textInput(field);
  if (!input || !focus(input)) return false;
  auto keep = input->shared_from_this();
  if (auto* f = dynamic_cast<TextField*>(input)) return f->clearByUser();
  return static_cast<TextView*>(input)->clearByUser();
}

void Driver::dismissKeyboard() {
  if (Window* w = UiApplication::shared().keyWindow()) w->endEditing(true);
}

// --- scrolling and lists

View* Driver::firstScrollView(const std::string& identifier, bool wantsHeader, bool wantsFooter) const {
  if (!identifier.empty()) {
    View* v = find(identifier);
    if (!v) {
      fail("no scroll view \"" + identifier + "\" on screen");
      return nullptr;
    }
    if (!dynamic_cast<ScrollView*>(v)) {
      fail(describeForError(v) + " does not scroll");
      return nullptr;
    }
    return v;
  }
  layoutAll();
  View* found = nullptr;
  for (auto& w : windowsTopFirst()) {
    walkShown(w.get(), w->frame(), [&](View* v, const Rect&, bool onScreen) {
      auto* sv = dynamic_cast<ScrollView*>(v);
      if (!found && onScreen && sv && sv->isScrollEnabled()) {
        bool ok = true;
        if (wantsHeader) ok = sv->refreshHeader() != nullptr;
        if (wantsFooter) ok = sv->refreshFooter() && !sv->refreshFooter()->isHidden();
        if (ok) found = v;
      }
      return !found;
    });
    if (found) break;
  }
  if (!found) fail(wantsHeader || wantsFooter ? "no list on screen can be pulled" : "no scroll view on screen");
  return found;
}

namespace {

// The wheel that is the view or holds it, and the column the view is or lies in (-1 for the wheel itself).
std::pair<PickerView*, int> wheelOf(View* v) {
  for (View* below = nullptr; v; below = v, v = v->superview()) {
    if (auto* wheel = dynamic_cast<PickerView*>(v)) {
      int column = -1;
      for (int c = 0; below && c < wheel->numberOfComponents(); ++c) {
        if (wheel->columnView(c) == below) column = c;
      }
      return {wheel, column};
    }
  }
  return {nullptr, -1};
}

}  // namespace

bool Driver::turnWheel(View* target, double dy) {
  auto [wheel, component] = wheelOf(target);
  if (component < 0 && wheel->numberOfComponents() == 1) component = 0;
  if (component < 0) {
    if (wheel->numberOfComponents() == 0) return fail(describeForError(wheel) + " has no rows");
    return fail(describeForError(wheel) + " has " + std::to_string(wheel->numberOfComponents()) +
                " columns: name one (" + wheel->identifier() + ".column0) or a row of it");
  }
  View* column = wheel->columnView(component);
  auto keep = wheel->shared_from_this();
  const double rowHeight = wheel->rowHeightForComponent(component);
  // Less than half a row springs back to where it was: nothing to deliver, once the finger could reach it.
  if (std::fabs(dy / rowHeight) < 0.5) return fingerOn(column).has_value();
  // Past the whole column the wheel stands at its end: the finger goes no further than that.
  const double travel = rowHeight * (wheel->numberOfRowsInComponent(component) + 1);
  return drag(column, 0, -std::clamp(dy, -travel, travel));
}

bool Driver::selectWheelRow(View* target, int component, int row) {
  PickerView* wheel = wheelOf(target).first;
  if (component < 0 || component >= wheel->numberOfComponents()) {
    return fail(describeForError(wheel) + " has no column " + std::to_string(component));
  }
  if (row < 0 || row >= wheel->numberOfRowsInComponent(component)) {
    return fail(describeForError(wheel) + " has no row " + std::to_string(row) + " in column " +
                std::to_string(component));
  }
  auto keep = wheel->shared_from_this();
  layoutAll();
  const int from = wheel->selectedRowInComponent(component);
  if (row == from) return tap(wheel->rowView(row, component));
  return drag(wheel->columnView(component), 0, (from - row) * wheel->rowHeightForComponent(component));
}

bool Driver::scroll(const std::string& scrollView, double dx, double dy) {
  if (!scrollView.empty() && !dynamic_cast<ScrollView*>(find(scrollView))) {
    if (View* v = resolve(scrollView); PickerView* wheel = v ? wheelOf(v).first : nullptr) {
      if (dx != 0) return fail(describeForError(wheel) + " turns only up or down");
      return turnWheel(v, dy);
    }
  }
  auto* sv = static_cast<ScrollView*>(firstScrollView(scrollView, false, false));
  if (!sv) return false;
  if (!sv->isScrollEnabled()) return fail(describeForError(sv) + " does not scroll");
  auto keep = sv->shared_from_this();
  sv->beginDragging();
  for (int i = 0; i < 5; ++i) sv->dragBy(dx / 5, dy / 5);
  sv->endDragging();
  layoutAll();
  return true;
}

bool Driver::pullDown(const std::string& scrollView) {
  auto* sv = static_cast<ScrollView*>(firstScrollView(scrollView, true, false));
  if (!sv) return false;
  RefreshHeader* header = sv->refreshHeader();
  if (!header) return fail(describeForError(sv) + " has no pull-down header");
  if (header->isRefreshing()) return fail("the list is already refreshing");
  auto keep = sv->shared_from_this();
  double target = sv->minimumContentOffset().y - (RefreshControl::kHeaderHeight + 10);
  double dy = target - sv->contentOffset().y;
  sv->beginDragging();
  for (int i = 0; i < 5; ++i) sv->dragBy(0, dy / 5);
  sv->endDragging();
  layoutAll();
  return header->isRefreshing() ? true : fail("the pull-down header did not start refreshing");
}

bool Driver::pullUp(const std::string& scrollView) {
  auto* sv = static_cast<ScrollView*>(firstScrollView(scrollView, false, true));
  if (!sv) return false;
  RefreshFooter* footer = sv->refreshFooter();
  if (!footer || footer->isHidden()) return fail(describeForError(sv) + " has no load-more footer shown");
  if (footer->isRefreshing()) return fail("the list is already loading more");
  if (footer->state() == RefreshState::NoMoreData) return fail("the list has no more to load");
  auto keep = sv->shared_from_this();
  double target = sv->maximumContentOffset().y + RefreshControl::kFooterHeight + 10;
  double dy = target - sv->contentOffset().y;
  sv->beginDragging();
  for (int i = 0; i < 5; ++i) sv->dragBy(0, dy / 5);
  sv->endDragging();
  layoutAll();
  return footer->isRefreshing() ? true : fail("the load-more footer did not start refreshing");
}

bool Driver::selectRow(const std::string& table, int section, int row) {
  TableView* t = nullptr;
  if (!table.empty()) {
    t = dynamic_cast<TableView*>(find(table));
    if (View* v = t ? nullptr : resolve(table); v && wheelOf(v).first) return selectWheelRow(v, section, row);
    if (!t) return fail("no list \"" + table + "\" on screen");
  } else {
    layoutAll();
    for (auto& w : windowsTopFirst()) {
      walkShown(w.get(), w->frame(), [&](View* v, const Rect&, bool onScreen) {
        if (!t && onScreen) t = dynamic_cast<TableView*>(v);
        return !t;
      });
      if (t) break;
    }
    if (!t) return fail("no list on screen");
  }
  if (section < 0 || section >= t->numberOfSections() || row < 0 || row >= t->numberOfRowsInSection(section)) {
    return fail("the list has no row " + std::to_string(section) + "." + std::to_string(row));
  }
  auto keep = t->shared_from_this();
  t->scrollToRow({section, row}, TableViewScrollPosition::None, false);
  layoutAll();
  TableViewCell* cell = t->cellForRow({section, row});
  if (!cell || !touchPoint(cell)) {
    // In view of the list is not yet on screen (a list taller than the screen, a section header over the row):
    // bring the row to the middle of the part of the list that is shown.
    Rect shown = visibleRect(t);
    Rect rowRect = t->rectForRow({section, row});
    Point o = t->contentOffset();
    o.y = rowRect.midY() - (shown.minY() - t->frameInWindow().minY()) - shown.height() / 2;
    o.y = std::clamp(o.y, t->minimumContentOffset().y, t->maximumContentOffset().y);
    t->setContentOffset(o, false);
    layoutAll();
    cell = t->cellForRow({section, row});
  }
  if (!cell) return fail("the row " + std::to_string(section) + "." + std::to_string(row) + " has no cell");
  return tap(cell);
}

bool Driver::selectIndexTitle(const std::string& table, const std::string& title) {
  auto* t = dynamic_cast<TableView*>(firstScrollView(table, false, false));
  if (!t) return error_.empty() ? fail("no list on screen") : false;
  if (!t->selectSectionIndexTitle(title)) return fail("the list's index has no title \"" + title + "\"");
  layoutAll();
  return true;
}

// --- alerts

namespace {
ModalPanel* topPanel() {
  for (auto& w : windowsTopFirst()) {
    for (auto it = w->subviews().rbegin(); it != w->subviews().rend(); ++it) {
      if (auto* panel = dynamic_cast<ModalPanel*>(it->get()); panel && panel->isVisible()) return panel;
    }
  }
  return nullptr;
}
}  // namespace

bool Driver::answerAlert(const std::string& buttonTitle) {
  layoutAll();
  ModalPanel* panel = topPanel();
  if (!panel) return fail("no alert is shown");
  int index = panel->indexOfButtonTitle(buttonTitle);
  if (index < 0) return fail("the alert has no button \"" + buttonTitle + "\"");
  return answerAlert(index);
}

bool Driver::answerAlert(int buttonIndex) {
  layoutAll();
  ModalPanel* panel = topPanel();
  if (!panel) return fail("no alert is shown");
  Button* button = panel->buttonAt(buttonIndex);
  if (!button) return fail("the alert has no button " + std::to_string(buttonIndex));
  return tap(button);
}

// --- the application leaving and coming back

bool Driver::enterBackground() {
  if (!UiApplication::shared().enterBackground()) return fail("the app is in the background already");
  layoutAll();
  return true;
}

bool Driver::enterForeground() {
  if (!UiApplication::shared().enterForeground()) return fail("the app is not in the background");
  layoutAll();
  return true;
}

// --- the back camera

bool Driver::showCodeToCamera(const std::string& text) {
  if (!Camera::shared().holdCode(text, kCameraHoldLimit)) return fail("no QR code can hold that text");
  return waitForCodeRead();
}

bool Driver::showPictureToCamera(const std::string& file) {
  if (!Camera::shared().holdPictureFile(file, kCameraHoldLimit)) return fail("cannot read the picture " + file);
  return waitForCodeRead();
}

bool Driver::waitForCodeRead() {
  auto& camera = Camera::shared();
  const int before = camera.codesRead();
  for (Duration held{}; held < kCameraHoldLimit && camera.codesRead() == before; held += CodeCapture::kFrameInterval) {
    advance(CodeCapture::kFrameInterval);
  }
  camera.takeAway();
  if (camera.codesRead() != before) return true;
  if (!camera.isAuthorized()) return fail("the app may not use the camera");
  return fail("no code reader read a code from the picture");
}

// --- navigation

bool Driver::back() {
  layoutAll();
  ViewController* top = visibleController();
  if (!top) return fail("no page is shown");
  NavigationController* nav = top->navigationController();
  if (nav && !nav->isNavigationBarHidden()) {
    NavigationBar& bar = nav->navigationBar();
    NavigationItem* item = bar.topItem();
    if (item && !item->leftBarButtonItems().empty()) return tap(item->leftBarButtonItems().front()->barView().get());
    if (Button* b = bar.backButton()) return tap(b);
  }
  return fail(top->className() + " has no back item");
}

// --- time

void Driver::advance(Duration d, const std::function<bool()>& stop) {
  auto& loop = Application::current().mainLoop();
  if (loop.clock().isVirtual() && !stop) {
    loop.advance(d);
  } else {
    loop.runUntil(
        stop ? stop : [] { return false; }, d);
  }
  stepMark_ = loop.timerMark();
  layoutAll();
}

void Driver::runUntilIdle() {
  Application::current().mainLoop().runUntilIdle();
  layoutAll();
}

std::optional<TimePoint> Driver::motionEnd() const {
  TimePoint now = Application::current().clock().now();
  std::optional<TimePoint> end;
  auto later = [&](TimePoint t) {
    if (t > now && (!end || t > *end)) end = t;
  };
  for (auto& w : UiApplication::shared().windows()) {
    walkAll(w.get(), [&](View* v) {
      for (const auto& a : v->runningAnimations()) later(a.end());
      for (const auto& a : v->layer().runningAnimations()) later(a.end());
    });
  }
  later(Keyboard::shared().animationEnd());
  return end;
}

void Driver::settle() {
  auto& loop = Application::current().mainLoop();
  const TimePoint start = loop.clock().now();
  const TimePoint deadline = start + kSettleLimit;
  const TimePoint openingEnd = start + kOpeningTimerLimit;
  loop.runUntilIdle();
  // What holds the settle: the end of what moves now, and the short timers this step started (a completion or a
  // timer may start the next transition, or a server call whose reply starts another).
  auto holdUntil = [&]() -> std::optional<TimePoint> {
    std::optional<TimePoint> end = motionEnd();
    std::optional<TimePoint> timer = loop.lastShortTimerDue(stepMark_, kOpeningTimerLimit, openingEnd);
    if (timer && *timer <= loop.clock().now()) timer.reset();
    if (!end || (timer && *timer > *end)) end = timer;
    return end;
  };
  for (std::optional<TimePoint> end = holdUntil(); end && loop.clock().now() < deadline; end = holdUntil()) {
    loop.advance(std::min(*end, deadline) - loop.clock().now());
    // A server call that a timer of this step started is delivered too, on the real clock as on the virtual one
    // (whose advance already waits for it): a list that asks its page a moment after a search is settled when the
    // search's rows are shown, not while the old ones still are.
    loop.runUntilIdle();
  }
  stepMark_ = loop.timerMark();
  layoutAll();
}

uint64_t Driver::toastMark() const { return ProgressHud::toastMark(); }

std::vector<std::string> Driver::toastsGoneSince(uint64_t mark) const {
  std::vector<std::string> gone = ProgressHud::toastsShownSince(mark);
  if (gone.empty()) return gone;
  const std::string screen = screenText();
  std::erase_if(gone, [&](const std::string& line) { return screen.find("\n" + line + "\n") != std::string::npos; });
  return gone;
}

ViewController* Driver::visibleController() const {
  Window* w = UiApplication::shared().keyWindow();
  return w ? w->visibleViewController() : nullptr;
}

// --- screen text

namespace {

// Whether the view or a visible view inside it shows anything: a text, a picture, or what it is read as.
bool showsSomething(const View& v) {
  if (!v.describeDetails().empty() || !v.accessibilityValue().empty()) return true;
  for (const auto& child : v.subviews()) {
    if (child->isHidden() || child->alpha() <= 0.01) continue;
    if (showsSomething(*child)) return true;
  }
  return false;
}

}  // namespace

// A view that takes taps is reached by its identifier or its shown text, and tells what it does by a text or a
// picture of its own or inside it; one that lacks either says so on its line (printed even when it had none), so
// that no control on screen is out of a user's reach or unnamed.
std::string Driver::withTapMarks(const View& v, std::string line) {
  if (!v.takesTaps()) return line;
  const bool referenced = !v.identifier().empty() || !v.visibleText().empty();
  const bool labelled = showsSomething(v);
  if (referenced && labelled) return line;
  if (line.empty()) line = v.kindName();
  if (!referenced) line += " (no reference)";
  if (!labelled) line += " (no label)";
  return line;
}

std::string Driver::screenText() const {
  layoutAll();
  std::string out;
  ViewController* top = visibleController();
  out += "screen: ";
  if (top) {
    out += top->className();
    if (!top->title().empty()) out.append(" ").append(quoteText(top->title()));
  } else {
    out += "-";
  }
  out += "\n";
  std::vector<std::string> bars, content, tabs, overlays;
  std::function<void(View*, const Rect&, int, std::vector<std::string>&)> walk;
  walk = [&](View* root, const Rect& clip, int depth, std::vector<std::string>& lines) {
    std::function<void(View*, const Rect&, int)> visit = [&](View* v, const Rect& c, int d) {
      if (v->isHidden() || v->alpha() <= 0.01 || isLeaving(v)) return;
      Rect r = v->frameInWindow();
      bool onScreen = r.intersects(c);
      switch (v->screenRole()) {
        case ScreenRole::NavigationBar:
          if (onScreen) {
            if (auto* bar = dynamic_cast<NavigationBar*>(v)) bars.push_back(bar->screenLine());
          }
          return;
        case ScreenRole::TabBar:
          if (onScreen) {
            if (auto* tb = dynamic_cast<TabBar*>(v)) tabs.push_back(tb->screenLine());
          }
          return;
        case ScreenRole::Overlay:
          overlays.push_back(v->overlayLine());
          if (View* inner = v->overlayContent()) walk(inner, c, 1, overlays);
          return;
        default:
          break;
      }
      std::string line = onScreen ? v->describe() : "";
      if (onScreen) line = withTapMarks(*v, line);
      if (!line.empty() && isCovered(v)) line += " (covered)";
      int childDepth = d;
      if (!line.empty()) {
        lines.push_back(std::string(static_cast<size_t>(d) * 2, ' ') + line);
        childDepth = d + 1;
      }
      // A control reads whole on its own line; what a page laid on it under a name of its own (a mark on a button)
      // still shows beneath it.
      const bool namedOnly = !v->describesSubviews();
      if (namedOnly && !dynamic_cast<Control*>(v)) return;
      Rect childClip = v->clipsToBounds() ? (onScreen ? r.intersection(c) : Rect()) : c;
      auto children = v->subviews();
      if (namedOnly) std::erase_if(children, [](const auto& child) { return child->identifier().empty(); });
      // A list keeps its section headers in front of the rows; they read in their place among them.
      if (dynamic_cast<TableView*>(v)) {
        std::stable_sort(children.begin(), children.end(),
                         [](const auto& a, const auto& b) { return a->frame().y() < b->frame().y(); });
      }
      for (auto& child : children) visit(child.get(), childClip, childDepth);
    };
    visit(root, clip, depth);
  };
  auto windows = UiApplication::shared().windows();
  for (auto& w : windows) {
    if (w->isHidden()) continue;
    walk(w.get(), w->frame(), 0, w->windowLevel() == kWindowLevelNormal ? content : overlays);
  }
  for (auto& l : bars) out += l + "\n";
  for (auto& l : content) out += l + "\n";
  for (auto& l : tabs) out += l + "\n";
  if (Keyboard::shared().isVisible()) {
    View* input = UiApplication::shared().firstResponder();
    out += "keyboard: up";
    if (input && !input->identifier().empty()) out += " #" + input->identifier();
    out += "\n";
  }
  for (auto& l : overlays) out += l + "\n";
  return out;
}

}  // namespace plat
