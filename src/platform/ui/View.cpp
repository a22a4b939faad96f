/*
 * Implements the view tree: each view stores its bounds and center and derives its frame from
 * them, owns its subviews and gesture recognisers, and keeps only raw back pointers to its
 * superview and to the view a recogniser sits on. Geometry and look setters pass each change to
 * recordAnimation, which writes it into the view's history only while an animate call has set the
 * file-level current block. Hierarchy changes fire the will/did hooks in a fixed order and resign
 * a first responder that leaves its window. Layout and drawing are deferred: setNeedsLayout flags
 * the view and asks its window for a pass, and displayList redraws only after setNeedsDisplay.
 */
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Object.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace plat {

namespace {

// Recent animations kept per view; older ones go first.
constexpr size_t kAnimationHistory = 16;

// Settings of one animate call, copied into every ViewAnimation recorded while it is current;
// start is the clock time when the block began.
struct AnimationBlock {
  Duration duration;
  Duration delay;
  AnimationOptions options;
  TimePoint start;
};

// The animation block being run on the main thread, if any.
AnimationBlock* gCurrentBlock = nullptr;
// When false, recordAnimation records nothing, completions are posted with zero delay and
// transition adds no layer animation.
bool gAnimationsEnabled = true;

// Recorded start times and runningAnimations both read this clock, so they agree on what "now" is.
TimePoint clockNow() { return Application::current().clock().now(); }

// An empty completion is skipped; otherwise it is posted to the main loop and always receives true
// for finished.
void runCompletionAfter(Duration after, std::function<void(bool)> completion) {
  if (!completion) return;
  Application::current().mainLoop().postAfter(after, [completion = std::move(completion)] { completion(true); });
}

}  // namespace

View::View() = default;

// The bounds origin starts at zero and the frame only gives the size and center; e.g. frame (10,
// 20, 100, 50) gives bounds (0, 0, 100, 50) and center (60, 45).
View::View(const Rect& frame) {
  bounds_ = Rect(0, 0, frame.width(), frame.height());
  center_ = frame.center();
}

// Children and recognisers may outlive this view through other shared_ptrs, so their raw back
// pointers are cleared here.
View::~View() {
  for (auto& child : subviews_) child->superview_ = nullptr;
  for (auto& r : recognizers_) r->view_ = nullptr;
}

// Pre-order and depth first; as tags default to 0, asking for 0 returns the first untagged view,
// often the receiver itself.
View* View::viewWithTag(int tag) {
  if (tag_ == tag) return this;
  for (auto& child : subviews_) {
    if (View* found = child->viewWithTag(tag)) return found;
  }
  return nullptr;
}

// Built from the center and the bounds size, ignoring the bounds origin and the transform; center
// (60, 45) with size 100x50 gives origin (10, 20).
Rect View::frame() const {
  return Rect(center_.x - bounds_.width() / 2, center_.y - bounds_.height() / 2, bounds_.width(), bounds_.height());
}

// A move that keeps the size only updates the center; only a size change autoresizes the subviews,
// marks layout and, for Redraw, marks display. The bounds origin is kept.
void View::setFrame(const Rect& frame) {
  Rect old = this->frame();
  if (old == frame) return;
  recordAnimation("frame", old, frame);
  Size oldSize = bounds_.size;
  bounds_.size = frame.size;
  center_ = frame.center();
  if (oldSize != frame.size) {
    autoresizeSubviews(oldSize);
    setNeedsLayout();
    if (contentMode_ == ContentMode::Redraw) setNeedsDisplay();
  }
}

// Unlike setFrame, this marks layout even when only the bounds origin (the scroll offset) changes.
void View::setBounds(const Rect& bounds) {
  if (bounds == bounds_) return;
  recordAnimation("bounds", bounds_, bounds);
  Size oldSize = bounds_.size;
  bounds_ = bounds;
  if (oldSize != bounds.size) {
    autoresizeSubviews(oldSize);
    if (contentMode_ == ContentMode::Redraw) setNeedsDisplay();
  }
  setNeedsLayout();
}

// Moving the center changes neither layout nor display.
void View::setCenter(Point center) {
  if (center == center_) return;
  recordAnimation("center", center_, center);
  center_ = center;
}

void View::setTransform(Transform t) {
  if (t == transform_) return;
  recordAnimation("transform", transform_, t);
  transform_ = t;
}

// A child's frame is changed by the size delta on each axis, split among the parts its mask makes
// flexible. E.g. width 200 to 300 with a child at x 20, width 100 (right margin 80) and both
// margins flexible: the left gets 100*20/100 = 20, so x becomes 40 and the right margin grows to
// 160.
void View::autoresizeSubviews(Size oldSize) {
  if (!autoresizesSubviews_) return;
  double dw = bounds_.width() - oldSize.width, dh = bounds_.height() - oldSize.height;
  if (dw == 0 && dh == 0) return;
  for (auto& child : subviews_) {
    uint32_t m = child->autoresizingMask_;
    if (m == kAutoresizingNone) continue;
    Rect f = child->frame();
    auto share = [](double delta, std::initializer_list<std::pair<bool, double>> parts, double part) {
      // The change is shared among the flexible parts in proportion to their sizes (equally when all are 0).
      double total = 0;
      int count = 0;
      for (auto [flex, size] : parts) {
        if (flex) {
          total += size;
          ++count;
        }
      }
      // Callers only ask for a flexible part, so count is at least 1 there.
      if (count == 0) return 0.0;
      // When every flexible part is 0 (e.g. both margins 0, delta 10), each gets delta / count =
      // 5.
      return total > 0 ? delta * part / total : delta / count;
    };
    bool fl = m & kAutoresizingFlexibleLeftMargin, fw = m & kAutoresizingFlexibleWidth,
         fr = m & kAutoresizingFlexibleRightMargin;
    // The right margin is measured against the old width, because f is still the child's frame
    // before the change.
    double left = f.x(), right = oldSize.width - f.maxX();
    std::initializer_list<std::pair<bool, double>> h = {{fl, left}, {fw, f.width()}, {fr, right}};
    double nx = f.x() + (fl ? share(dw, h, left) : 0);
    double nw = f.width() + (fw ? share(dw, h, f.width()) : 0);
    bool ft = m & kAutoresizingFlexibleTopMargin, fh = m & kAutoresizingFlexibleHeight,
         fb = m & kAutoresizingFlexibleBottomMargin;
    double top = f.y(), bottom = oldSize.height - f.maxY();
    std::initializer_list<std::pair<bool, double>> v = {{ft, top}, {fh, f.height()}, {fb, bottom}};
    double ny = f.y() + (ft ? share(dh, v, top) : 0);
    double nh = f.height() + (fh ? share(dh, v, f.height()) : 0);
    // Sizes are floored at zero on a shrink; setFrame on the child autoresizes its own subviews in
    // turn.
    child->setFrame(Rect(nx, ny, std::max(0.0, nw), std::max(0.0, nh)));
  }
}

// --- hierarchy

void View::notifyWillMoveToWindow(View& view, Window* newWindow) {
  // Pre-order: a view hears of the move before its subviews.
  view.willMoveToWindow(newWindow);
  for (auto& child : view.subviews_) notifyWillMoveToWindow(*child, newWindow);
}

void View::notifyDidMoveToWindow(View& view) {
  view.didMoveToWindow();
  // Walks a copy because didMoveToWindow hooks may add or remove subviews.
  auto children = view.subviews_;
  for (auto& child : children) notifyDidMoveToWindow(*child);
}

void View::addSubview(std::shared_ptr<View> view) { insertSubview(std::move(view), subviews_.size()); }

// Both windows are read before anything changes, so the window hooks and responder resignation
// compare the view's place before and after the move.
void View::insertSubview(std::shared_ptr<View> view, size_t index) {
  if (!view || view.get() == this) return;
  Window* oldWindow = view->window();
  Window* newWindow = window();
  // A reorder among siblings fires no hooks and does not mark the moved view for layout.
  if (view->superview_ == this) {
    // Only a change of place among the siblings.
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    size_t from = static_cast<size_t>(it - subviews_.begin());
    subviews_.erase(it);
    // The index refers to the list before removal; in [A, B, C, D], moving B to 3 erases it and
    // inserts at 2, giving [A, C, B, D].
    if (index > from) --index;
    subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(std::min(index, subviews_.size())), view);
    setNeedsLayout();
    return;
  }
  // Hook order: willMoveToSuperview, willMoveToWindow over the subtree, detach from the old
  // parent, insert, didAddSubview, didMoveToSuperview, then didMoveToWindow over the subtree.
  view->willMoveToSuperview(this);
  if (oldWindow != newWindow) notifyWillMoveToWindow(*view, newWindow);
  if (view->superview_) {
    // A first responder inside the moving view is forced to resign only when it leaves a window
    // for a different one.
    if (oldWindow != newWindow && oldWindow) {
      if (View* responder = UiApplication::shared().firstResponder();
          responder && responder->isDescendantOf(view.get())) {
        responder->resignFirstResponderForced();
      }
    }
    // detachFromSuperview rather than removeFromSuperview, so the view's own superview and window
    // hooks fire once, for its final place; the local shared_ptr keeps it alive meanwhile.
    view->detachFromSuperview();
  }
  // An index past the end appends on top.
  index = std::min(index, subviews_.size());
  subviews_.insert(subviews_.begin() + static_cast<std::ptrdiff_t>(index), view);
  view->superview_ = this;
  didAddSubview(view.get());
  view->didMoveToSuperview();
  if (oldWindow != newWindow) notifyDidMoveToWindow(*view);
  view->setNeedsLayout();
  setNeedsLayout();
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
  // An unknown sibling puts the view at the bottom.
  insertSubview(std::move(view), it == subviews_.end() ? 0 : static_cast<size_t>(it - subviews_.begin()));
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == sibling; });
  // An unknown sibling puts the view on top.
  insertSubview(std::move(view),
                it == subviews_.end() ? subviews_.size() : static_cast<size_t>(it - subviews_.begin()) + 1);
}

// Erasing may drop the last reference to this view, so the parent is kept in a local and
// superview_ is cleared first; nothing after the erase touches this view's members.
// willRemoveSubview runs while the child is still listed.
void View::detachFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  parent->willRemoveSubview(this);
  auto& list = parent->subviews_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& v) { return v.get() == this; });
  superview_ = nullptr;
  if (it != list.end()) list.erase(it);
  parent->setNeedsLayout();
}

void View::removeAllSubviews() {
  const auto old = subviews_;
  for (const auto& view : old) view->removeFromSuperview();
}

// Hooks run in the same order as in insertSubview, with nullptr as the new superview and, when the
// view was in a window, as the new window.
void View::removeFromSuperview() {
  if (!superview_) return;
  // The superview may hold the last reference.
  auto self = shared_from_this();
  Window* oldWindow = window();
  willMoveToSuperview(nullptr);
  if (oldWindow) {
    if (View* responder = UiApplication::shared().firstResponder(); responder && responder->isDescendantOf(this)) {
      responder->resignFirstResponderForced();
    }
    notifyWillMoveToWindow(*this, nullptr);
  }
  detachFromSuperview();
  didMoveToSuperview();
  if (oldWindow) notifyDidMoveToWindow(*this);
}

void View::bringSubviewToFront(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  // Held in a local so the erase cannot release the view; neither reorder fires hooks or marks
  // layout.
  auto held = *it;
  subviews_.erase(it);
  subviews_.push_back(std::move(held));
}

void View::sendSubviewToBack(const View* view) {
  auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& v) { return v.get() == view; });
  if (it == subviews_.end()) return;
  auto held = *it;
  subviews_.erase(it);
  subviews_.insert(subviews_.begin(), std::move(held));
}

bool View::isDescendantOf(const View* ancestor) const {
  // The walk starts at the view itself.
  for (const View* v = this; v; v = v->superview_) {
    if (v == ancestor) return true;
  }
  return false;
}

// The root of the tree answers through asWindow; null when the root is not a Window.
Window* View::window() const {
  const View* top = this;
  while (top->superview_) top = top->superview_;
  return const_cast<View*>(top)->asWindow();
}

// --- look

void View::setHidden(bool hidden) {
  // Hiding forces a first responder inside to resign; showing again restores nothing. Hidden is
  // not recorded as an animation.
  if (hidden == hidden_) return;
  hidden_ = hidden;
  if (hidden) {
    if (View* responder = UiApplication::shared().firstResponder(); responder && responder->isDescendantOf(this)) {
      responder->resignFirstResponderForced();
    }
  }
}

void View::setAlpha(double alpha) {
  // Clamped before the comparison, so setting 1.5 on an opaque view is a no-op.
  alpha = std::clamp(alpha, 0.0, 1.0);
  if (alpha == alpha_) return;
  recordAnimation("alpha", alpha_, alpha);
  alpha_ = alpha;
}

void View::setBackgroundColor(std::optional<Color> color) {
  if (color == backgroundColor_) return;
  // An absent color is recorded as a default-constructed AnimatedValue.
  recordAnimation("backgroundColor", backgroundColor_ ? AnimatedValue(*backgroundColor_) : AnimatedValue(),
                  color ? AnimatedValue(*color) : AnimatedValue());
  backgroundColor_ = std::move(color);
}

// The nearest view up the chain, itself included, that has a tint set.
std::optional<Color> View::tintColor() const {
  for (const View* v = this; v; v = v->superview_) {
    if (v->tintColor_) return v->tintColor_;
  }
  return std::nullopt;
}

// Uses the same 0.01 alpha threshold as acceptsTouches, so alpha 0.005 counts as invisible; the
// frame is not checked against the screen.
bool View::isVisibleOnScreen() const {
  if (!window()) return false;
  for (const View* v = this; v; v = v->superview_) {
    if (v->hidden_ || v->alpha_ <= 0.01) return false;
  }
  return true;
}

// --- interaction

bool View::acceptsTouches() const { return !hidden_ && userInteractionEnabled_ && alpha_ > 0.01; }

bool View::takesTaps() const {
  if (!acceptsTouches()) return false;
  // The dynamic_cast also counts subclasses of TapGestureRecognizer.
  return std::any_of(recognizers_.begin(), recognizers_.end(), [](const auto& r) {
    return r->isEnabled() && dynamic_cast<const TapGestureRecognizer*>(r.get()) != nullptr;
  });
}

// Bounds include their origin, so a scrolled view tests points in its content coordinates.
bool View::pointInside(Point point) const { return bounds_.contains(point); }

// Subviews are tried from last to first (topmost first), and a subview outside its parent's bounds
// cannot be hit. A child with frame origin (10, 20) and bounds origin (0, 100) maps point (15, 25)
// to (5, 105).
View* View::hitTest(Point point) {
  if (!acceptsTouches() || !pointInside(point)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    View* child = it->get();
    Point p = point - child->frame().origin + child->bounds_.origin;
    if (View* hit = child->hitTest(p)) return hit;
  }
  return this;
}

Point View::convertToWindow(Point p) const {
  // Walk up adding each frame origin and removing each superview's bounds origin (scroll offset).
  Point r = p - bounds_.origin;
  const View* v = this;
  while (v->superview_) {
    r = r + v->frame().origin - v->superview_->bounds_.origin;
    v = v->superview_;
  }
  // A Window root adds no frame origin, so results are in the window's bounds coordinates; any
  // other root adds its frame origin.
  if (!const_cast<View*>(v)->asWindow()) r = r + v->frame().origin;
  return r;
}

Point View::convertFromWindow(Point p) const {
  // With no scaling or transforms the mapping is a pure translation, so inverting it subtracts the
  // window position of this view's origin.
  Point zero = convertToWindow({0, 0});
  return p - zero;
}

Point View::convertPoint(Point p, const View* to) const {
  Point w = convertToWindow(p);
  return to ? to->convertFromWindow(w) : w;
}

Point View::convertPointFrom(Point p, const View* from) const {
  Point w = from ? from->convertToWindow(p) : p;
  return convertFromWindow(w);
}

// Only the origin is mapped; the size is kept as it is.
Rect View::convertRect(const Rect& r, const View* to) const {
  Point o = convertPoint(r.origin, to);
  return Rect(o.x, o.y, r.width(), r.height());
}

// --- gestures

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer) {
  if (!recognizer) return;
  // The recogniser is first taken off another view; the local shared_ptr keeps it alive through
  // that.
  if (recognizer->view_ && recognizer->view_ != this) recognizer->view_->removeGestureRecognizer(recognizer.get());
  // Adding one already on this view does nothing.
  if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
  recognizer->view_ = this;
  recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer) {
  // An unknown recogniser is ignored; a removed one has its view pointer cleared.
  auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& r) { return r.get() == recognizer; });
  if (it == recognizers_.end()) return;
  (*it)->view_ = nullptr;
  recognizers_.erase(it);
}

// --- layout

void View::setNeedsLayout() {
  // What a view's own layout changes does not call for another layout of it.
  if (inLayout_) return;
  // Only a view in a window schedules a pass; elsewhere the flag waits until a layoutIfNeeded
  // reaches it.
  needsLayout_ = true;
  if (Window* w = window()) w->scheduleLayoutPass();
}

// A controller's root view is laid out by the controller instead of layoutSubviews. inLayout_
// blocks only this view's own re-marking; subviews marked during layout are handled by the loop
// that follows.
void View::layoutIfNeeded() {
  if (needsLayout_) {
    needsLayout_ = false;
    inLayout_ = true;
    if (viewController_) {
      viewController_->layoutRootView();
    } else {
      layoutSubviews();
    }
    inLayout_ = false;
  }
  // Layout may change the list of subviews.
  auto children = subviews_;
  for (auto& child : children) {
    // A child removed by an earlier sibling's layout is skipped.
    if (child->superview_ == this) child->layoutIfNeeded();
  }
}

// The default returns the current size, so sizeToFit then changes nothing, as setFrame ignores an
// equal frame.
Size View::sizeThatFits(Size /*size*/) const { return bounds_.size; }

// Keeps the top-left corner, not the center; a 100x50 view at (10, 20) fitting to 40x30 becomes
// (10, 20, 40, 30).
void View::sizeToFit() {
  Size fit = sizeThatFits(bounds_.size);
  Rect f = frame();
  setFrame(Rect(f.x(), f.y(), fit.width, fit.height));
}

// --- drawing

void View::drawRect(GraphicsContext& /*context*/, const Rect& /*rect*/) {}

// Redraws the whole bounds size with a zero origin and counts each redraw; needsDisplay_ starts
// true, so the first read draws.
const DisplayList& View::displayList() {
  if (needsDisplay_) {
    needsDisplay_ = false;
    GraphicsContext context;
    drawRect(context, Rect(0, 0, bounds_.width(), bounds_.height()));
    displayList_ = context.take();
    ++drawCount_;
  }
  return displayList_;
}

// --- animations

void View::recordAnimation(const char* property, AnimatedValue from, AnimatedValue to) {
  // Only the last kAnimationHistory changes are kept, dropping from the front.
  if (!gCurrentBlock || !gAnimationsEnabled) return;
  ViewAnimation a;
  a.property = property;
  a.from = std::move(from);
  a.to = std::move(to);
  a.duration = gCurrentBlock->duration;
  a.delay = gCurrentBlock->delay;
  a.options = gCurrentBlock->options;
  a.start = gCurrentBlock->start;
  animations_.push_back(std::move(a));
  while (animations_.size() > kAnimationHistory) animations_.pop_front();
}

void View::animate(Duration duration, const std::function<void()>& animations, std::function<void(bool)> completion) {
  // No delay and an ease-in-out curve.
  animate(duration, Duration(0), kAnimationCurveEaseInOut, animations, std::move(completion));
}

void View::animate(Duration duration, Duration delay, AnimationOptions options, const std::function<void()>& animations,
                   std::function<void(bool)> completion) {
  // The block lives on this call's stack; the outer block is restored afterwards, so a nested
  // animate records with its own settings and the outer one resumes.
  AnimationBlock block{duration, delay, options, clockNow()};
  AnimationBlock* outer = gCurrentBlock;
  gCurrentBlock = &block;
  if (animations) animations();
  gCurrentBlock = outer;
  // The changes are already applied; only the completion waits for delay + duration.
  runCompletionAfter(gAnimationsEnabled ? delay + duration : Duration(0), std::move(completion));
}

void View::transition(View& view, Duration duration, AnimationOptions options, const std::function<void()>& animations,
                      std::function<void(bool)> completion) {
  // The transition is recorded on the layer, while the changes inside are applied without
  // per-property records.
  if (gAnimationsEnabled) {
    LayerAnimation t;
    t.kind = LayerAnimation::Kind::Transition;
    t.type = TransitionType::ViewTransition;
    t.viewTransitionOptions = options;
    t.duration = duration;
    view.layer().addAnimation(std::move(t));
  }
  performWithoutAnimation([&] {
    if (animations) animations();
  });
  runCompletionAfter(gAnimationsEnabled ? duration : Duration(0), std::move(completion));
}

void View::performWithoutAnimation(const std::function<void()>& changes) {
  // Nesting is kept by restoring whatever block was current before.
  AnimationBlock* outer = gCurrentBlock;
  gCurrentBlock = nullptr;
  if (changes) changes();
  gCurrentBlock = outer;
}

bool View::areAnimationsEnabled() { return gAnimationsEnabled; }
void View::setAnimationsEnabled(bool enabled) { gAnimationsEnabled = enabled; }

// Only the recorded history is examined; those whose end lies after the clock's current time are
// returned.
std::vector<ViewAnimation> View::runningAnimations() const {
  std::vector<ViewAnimation> out;
  TimePoint now = clockNow();
  for (const auto& a : animations_) {
    if (a.end() > now) out.push_back(a);
  }
  return out;
}

// --- editing

bool View::endEditing(bool force) {
  // True when no first responder lies inside this view; otherwise the result of the resignation.
  View* responder = UiApplication::shared().firstResponder();
  if (!responder || !responder->isDescendantOf(this)) return true;
  return force ? responder->resignFirstResponderForced() : responder->resignFirstResponder();
}

// --- screen text

std::string View::kindName() const { return readableClassName(typeid(*this)); }

// The accessibility value counts as a detail, so a view with only a value still gets a line.
std::string View::describe() const {
  std::string details = describeDetails();
  if (!accessibilityValue_.empty())
    details.append(details.empty() ? "" : " ").append("value=" + quoteText(accessibilityValue_));
  if (identifier_.empty() && details.empty()) return "";
  std::string line = kindName();
  if (!identifier_.empty()) line += " #" + identifier_;
  if (!details.empty()) line += " " + details;
  return line;
}

Responder* View::nextResponder() const {
  // The controller comes before the superview in the responder chain.
  if (viewController_) return viewController_;
  return superview_;
}

}  // namespace plat
