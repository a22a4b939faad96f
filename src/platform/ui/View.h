#pragma once
// A rectangle on the screen and the base of every visible thing: frame in points, subviews in z-order (the last
// on top), look, touch handling, gesture recognisers, layout, recorded drawing and recorded animations. Views are
// owned by their superview (std::shared_ptr) and must be made with std::make_shared. Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Responder.h"

namespace plat {

class Window;
class ViewController;
class GestureRecognizer;

enum class ContentMode {
  ScaleToFill,
  ScaleAspectFit,
  ScaleAspectFill,
  Redraw,
  Center,
  Top,
  Bottom,
  Left,
  Right,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight
};

// How a view follows its superview's size changes.
enum AutoresizingMask : uint32_t {
  kAutoresizingNone = 0,
  kAutoresizingFlexibleLeftMargin = 1u << 0,
  kAutoresizingFlexibleWidth = 1u << 1,
  kAutoresizingFlexibleRightMargin = 1u << 2,
  kAutoresizingFlexibleTopMargin = 1u << 3,
  kAutoresizingFlexibleHeight = 1u << 4,
  kAutoresizingFlexibleBottomMargin = 1u << 5,
};

// How the screen text treats a view: as content, or as a part it prints on a line of its own.
enum class ScreenRole { Content, NavigationBar, TabBar, Overlay, Keyboard };

class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(const Rect& frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // --- identity
  // The name the page gives the view (its member name, e.g. "loginBtn"); tests and the simulator find it by this.
  const std::string& identifier() const { return identifier_; }
  void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
  // What the view stands for beyond its text and picture (a mark's count), as an assistive reader would read it;
  // the screen text shows it as value="...".
  const std::string& accessibilityValue() const { return accessibilityValue_; }
  void setAccessibilityValue(std::string value) { accessibilityValue_ = std::move(value); }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  // The receiver when it has the tag, else the first match among its subviews, depth first, in order.
  View* viewWithTag(int tag);

  // --- geometry (the transform does not change frames here)
  Rect frame() const;
  virtual void setFrame(const Rect& frame);
  Rect bounds() const { return bounds_; }
  virtual void setBounds(const Rect& bounds);
  Point center() const { return center_; }
  virtual void setCenter(Point center);
  Transform transform() const { return transform_; }
  void setTransform(Transform t);
  uint32_t autoresizingMask() const { return autoresizingMask_; }
  void setAutoresizingMask(uint32_t mask) { autoresizingMask_ = mask; }
  bool autoresizesSubviews() const { return autoresizesSubviews_; }
  void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }

  // --- hierarchy
  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  // Adds on top; a view that has another superview leaves it first.
  void addSubview(std::shared_ptr<View> view);
  void insertSubview(std::shared_ptr<View> view, size_t index);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void removeFromSuperview();
  // Takes every subview off (walking a copy of the list, which each removal edits).
  void removeAllSubviews();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  bool isDescendantOf(const View* ancestor) const;  // true for the view itself
  Window* window() const;
  virtual Window* asWindow() { return nullptr; }
  // The controller whose root view this is, if any.
  ViewController* viewController() const { return viewController_; }

  // --- look
  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden);
  double alpha() const { return alpha_; }
  virtual void setAlpha(double alpha);
  const std::optional<Color>& backgroundColor() const { return backgroundColor_; }
  virtual void setBackgroundColor(std::optional<Color> color);
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clip) { clipsToBounds_ = clip; }
  std::optional<Color> tintColor() const;  // inherited from the superview when unset
  void setTintColor(std::optional<Color> color) { tintColor_ = std::move(color); }
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode) { contentMode_ = mode; }
  Layer& layer() { return layer_; }
  const Layer& layer() const { return layer_; }
  // Hidden itself or inside a hidden (or fully transparent) ancestor, or not in a window.
  bool isVisibleOnScreen() const;

  // --- interaction
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool on) { userInteractionEnabled_ = on; }
  bool isExclusiveTouch() const { return exclusiveTouch_; }
  void setExclusiveTouch(bool on) { exclusiveTouch_ = on; }
  // The deepest visible, interactive view under the point (in this view's coordinates), or null.
  virtual View* hitTest(Point point);
  virtual bool pointInside(Point point) const;
  // Whether hit-testing may stop at this view: visible, interactive, and (for controls) enabled.
  virtual bool acceptsTouches() const;
  // Whether a tap on this view does something of its own: it takes touches and an enabled tap recogniser sits on it
  // (a control: it has an action). The screen text holds every such view to a reference and a label.
  virtual bool takesTaps() const;
  // Whether a touch that lands on this view is kept from the gesture recognisers of the views it lies on: an overlay
  // that takes the touches of what it covers keeps them from the navigation's swipe back as well.
  virtual bool shieldsGesturesBeneath() const { return false; }
  Point convertToWindow(Point p) const;
  Point convertFromWindow(Point p) const;
  Point convertPoint(Point p, const View* to) const;        // to null: the window
  Point convertPointFrom(Point p, const View* from) const;  // from null: the window
  Rect convertRect(const Rect& r, const View* to) const;
  Rect frameInWindow() const { return convertRect(bounds_, nullptr); }

  // --- gesture recognisers
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

  // --- layout
  void setNeedsLayout();
  bool needsLayout() const { return needsLayout_; }
  // Lays out this view (when marked) and then its subviews, depth first.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();
  // The natural size, or {-1, -1} when the view has none.
  virtual Size intrinsicContentSize() const { return {-1, -1}; }

  // --- drawing
  void setNeedsDisplay() { needsDisplay_ = true; }
  bool needsDisplay() const { return needsDisplay_; }
  // Draws into the context; the default draws nothing. Called when the display list is read after a change.
  virtual void drawRect(GraphicsContext& context, const Rect& rect);
  // What drawRect recorded, drawing first when a redraw was requested.
  const DisplayList& displayList();
  int drawCount() const { return drawCount_; }

  // --- animations: the end state applies at once, the change is recorded on each view it touched, and the
  // completion runs when the clock reaches delay + duration.
  static void animate(Duration duration, const std::function<void()>& animations,
                      std::function<void(bool finished)> completion = {});
  static void animate(Duration duration, Duration delay, AnimationOptions options,
                      const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
  // A transition of the whole view (flip, curl, cross-dissolve), recorded on its layer.
  static void transition(View& view, Duration duration, AnimationOptions options,
                         const std::function<void()>& animations, std::function<void(bool finished)> completion = {});
  static void performWithoutAnimation(const std::function<void()>& changes);
  static bool areAnimationsEnabled();
  static void setAnimationsEnabled(bool enabled);
  // Recent animations of this view, oldest first.
  const std::deque<ViewAnimation>& animations() const { return animations_; }
  std::vector<ViewAnimation> runningAnimations() const;

  // --- editing
  // Makes the first responder resign when it is this view or inside it; `force` skips the delegate's consent.
  bool endEditing(bool force);
  // Resigns without asking the delegate; text inputs override it.
  virtual bool resignFirstResponderForced() { return resignFirstResponder(); }

  // --- hooks
  virtual void willMoveToSuperview(View* /*newSuperview*/) {}
  virtual void didMoveToSuperview() {}
  virtual void willMoveToWindow(Window* /*newWindow*/) {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View* /*subview*/) {}
  virtual void willRemoveSubview(View* /*subview*/) {}

  // --- screen text
  // One line: kind, "#identifier", then details (text and state); empty when the view has nothing to say (a plain
  // view without identifier), in which case its subviews are printed at its level.
  std::string describe() const;
  // The kind the line starts with: the class name ("Button", or a page's own class such as "ITBaseButton").
  virtual std::string kindName() const;
  // Text and state, e.g. "\"登录\" (disabled)"; empty for a plain view.
  virtual std::string describeDetails() const { return ""; }
  // Whether the screen text goes on into the subviews (a button's own title label is not printed apart).
  virtual bool describesSubviews() const { return true; }
  virtual ScreenRole screenRole() const { return ScreenRole::Content; }
  // For an overlay (alert, sheet, loading overlay, toast): its line of the screen text, and the part of it whose
  // views are listed under that line.
  virtual std::string overlayLine() const { return describe(); }
  virtual View* overlayContent() const { return nullptr; }
  // The text shown by the view, for finding it by text ("" when it shows none).
  virtual std::string visibleText() const { return ""; }

  Responder* nextResponder() const override;

 protected:
  // Records a change of an animatable property when inside an animation block.
  void recordAnimation(const char* property, AnimatedValue from, AnimatedValue to);

  // This object as its own type, for the delegates and completions that keep it or watch it.
  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }
  template <class T>
  std::weak_ptr<T> weakSelf() {
    return self<T>();
  }

 private:
  friend class ViewController;
  friend class GestureRecognizer;
  void detachFromSuperview();
  void autoresizeSubviews(Size oldSize);
  static void notifyWillMoveToWindow(View& view, Window* newWindow);
  static void notifyDidMoveToWindow(View& view);

  std::string identifier_;
  std::string accessibilityValue_;
  int tag_ = 0;
  Rect bounds_;
  Point center_;
  Transform transform_;
  uint32_t autoresizingMask_ = kAutoresizingNone;
  bool autoresizesSubviews_ = true;
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  ViewController* viewController_ = nullptr;
  bool hidden_ = false;
  double alpha_ = 1.0;
  std::optional<Color> backgroundColor_;
  std::optional<Color> tintColor_;
  bool clipsToBounds_ = false;
  ContentMode contentMode_ = ContentMode::ScaleToFill;
  Layer layer_{*this};
  bool userInteractionEnabled_ = true;
  bool exclusiveTouch_ = false;
  std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
  bool needsLayout_ = true;
  bool inLayout_ = false;
  bool needsDisplay_ = true;
  DisplayList displayList_;
  int drawCount_ = 0;
  std::deque<ViewAnimation> animations_;
};

// Makes a view of type T with the given identifier (the page's member name).
template <class T, class... Args>
std::shared_ptr<T> makeView(std::string identifier, Args&&... args) {
  auto view = std::make_shared<T>(std::forward<Args>(args)...);
  view->setIdentifier(std::move(identifier));
  return view;
}

}  // namespace plat
