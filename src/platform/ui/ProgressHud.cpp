/*
 * Implements the loading overlay and toast. The constructor builds a rounded panel that holds two
 * centred labels and, when set, a custom view, and the overlay starts fully transparent. `show`
 * and `hide` fade the alpha, and every hide ends in `done`, which removes the overlay, runs the
 * completion and tells the delegate. Repeats are found by searching the whole view tree from the
 * topmost ancestor for another toast with the same `describeDetails` text. A generation counter
 * lets a delayed hide drop itself when a newer show came first, and a per-application journal
 * records each toast line that actually appears.
 */
#include "platform/ui/ProgressHud.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Application.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MainLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextMetrics.h"

namespace plat {

namespace {
// Side of the square reserved in layout for the activity indicator in the non-toast modes.
constexpr double kIndicatorSide = 37;

// The toasts shown in this context, for a driver that tells what came and went between two looks at the screen.
// Main thread only.
struct ShownToasts {
  // Capacity of the journal: lines beyond it drop from the front.
  static constexpr size_t kKept = 256;
  // Count of every toast ever recorded; it keeps rising after old lines are popped, so marks stay
  // comparable.
  uint64_t next = 0;
  std::deque<std::string> lines;  // the last kKept, the last of them numbered next - 1
};
}  // namespace

// A mark is the number the next recorded toast will get.
uint64_t ProgressHud::toastMark() { return Application::current().single<ShownToasts>()->next; }

std::vector<std::string> ProgressHud::toastsShownSince(uint64_t mark) {
  auto shown = Application::current().single<ShownToasts>();
  // Number of the oldest line still kept. For example, with next 300 and 256 lines kept, first is
  // 44: a mark of 10 reads from 44 on, so the dropped lines are lost silently, and a mark equal to
  // next yields nothing.
  const uint64_t first = shown->next - shown->lines.size();
  std::vector<std::string> lines;
  for (uint64_t n = std::max(mark, first); n < shown->next; ++n) lines.push_back(shown->lines[n - first]);
  return lines;
}

// Sized to the view's bounds as they are at construction.
ProgressHud::ProgressHud(View& view) : View(view.bounds()) {
  setBackgroundColor(Color::clear());
  panel_ = std::make_shared<View>();
  // The panel's alpha comes from `opacity_`; layoutSubviews applies it again, so a later
  // setOpacity shows at the next layout.
  panel_->setBackgroundColor(Color::black().withAlpha(opacity_));
  panel_->layer().setCornerRadius(10);
  label_ = std::make_shared<Label>();
  label_->setFont(Font::bold(16));
  label_->setTextColor(Color::whiteColor());
  label_->setTextAlignment(TextAlignment::Center);
  details_ = std::make_shared<Label>();
  details_->setFont(Font::bold(12));
  details_->setTextColor(Color::whiteColor());
  details_->setTextAlignment(TextAlignment::Center);
  // The details may wrap; layout measures them without the one-line limit the main label gets.
  details_->setNumberOfLines(0);
  addSubview(panel_);
  panel_->addSubview(label_);
  panel_->addSubview(details_);
  // Starts invisible; show raises the alpha to 1.
  setAlpha(0);
}

std::shared_ptr<ProgressHud> ProgressHud::showOn(View& view, bool animated) {
  auto hud = std::make_shared<ProgressHud>(view);
  // The overlay made here always leaves the view when hidden.
  hud->setRemoveFromSuperViewOnHide(true);
  view.addSubview(hud);
  hud->show(animated);
  return hud;
}

// Direct subviews only, in subview order, so the last one is the topmost.
std::vector<ProgressHud*> ProgressHud::hudsIn(View& view) {
  std::vector<ProgressHud*> out;
  for (auto& v : view.subviews()) {
    if (auto* hud = dynamic_cast<ProgressHud*>(v.get())) out.push_back(hud);
  }
  return out;
}

bool ProgressHud::hideFrom(View& view, bool animated) {
  auto huds = hudsIn(view);
  if (huds.empty()) return false;
  ProgressHud* top = huds.back();
  // Forces removal even for an overlay that was created without it.
  top->setRemoveFromSuperViewOnHide(true);
  top->hide(animated);
  return true;
}

void ProgressHud::setMode(HudMode mode) {
  mode_ = mode;
  setNeedsLayout();
}

void ProgressHud::setLabelText(std::string text) {
  labelText_ = std::move(text);
  label_->setText(labelText_);
  setNeedsLayout();
}

void ProgressHud::setDetailsLabelText(std::string text) {
  detailsText_ = std::move(text);
  details_->setText(detailsText_);
  setNeedsLayout();
}

void ProgressHud::setCustomView(std::shared_ptr<View> view) {
  if (customView_ && customView_->superview()) customView_->removeFromSuperview();
  customView_ = std::move(view);
  if (customView_) panel_->addSubview(customView_);
  setNeedsLayout();
}

void ProgressHud::show(bool animated) {
  // Bumping the generation makes any delayed hide posted before this show do nothing.
  ++generation_;
  ProgressHud* twin = isToast() ? sameToastShown() : nullptr;
  const bool repeated = twin != nullptr;
  // The one that shows stands for both: if this one's end is waited for, the taps wait too.
  if (twin && !passesTouches_) twin->passesTouches_ = false;
  shown_ = true;
  hiding_ = false;
  // A repeat stays hidden, but it still counts as shown, so its own hide, completion and delegate
  // call run on schedule.
  setHidden(repeated);
  // Only a toast that appears in a window is recorded; hidden repeats are not.
  if (isToast() && !repeated && window()) {
    auto journal = Application::current().single<ShownToasts>();
    journal->lines.push_back(overlayLine());
    if (journal->lines.size() > ShownToasts::kKept) journal->lines.pop_front();
    ++journal->next;
  }
  if (animated) {
    View::animate(kAnimationDuration, [this] { setAlpha(1); });
  } else {
    View::performWithoutAnimation([this] { setAlpha(1); });
  }
}

void ProgressHud::hide(bool animated) {
  // Ignored when never shown or already fading, so done, and with it the completion, runs once per
  // show.
  if (!shown_ || hiding_) return;
  if (!isHidden()) {
    // Only a visible toast hands over. A hidden repeat that takes touches becomes visible, so taps
    // stay blocked until that repeat's own hide.
    if (ProgressHud* heir = unseenRepeatTakingTouches()) heir->setHidden(false);
  }
  hiding_ = true;
  // The strong reference in the animation's completion keeps the overlay alive until done, even if
  // its last owner lets go during the fade.
  auto self = std::static_pointer_cast<ProgressHud>(shared_from_this());
  if (animated) {
    View::animate(
        kAnimationDuration, [this] { setAlpha(0); }, [self](bool) { self->done(); });
  } else {
    View::performWithoutAnimation([this] { setAlpha(0); });
    // Without animation, the removal, completion and delegate call all happen before hide returns.
    done();
  }
}

void ProgressHud::hide(bool animated, Duration delay) {
  std::weak_ptr<View> weak = weak_from_this();
  // The captured generation drops this hide if show ran again before the delay passed; the weak
  // pointer lets a freed overlay skip it.
  uint64_t generation = generation_;
  Application::current().mainLoop().postAfter(delay, [weak, animated, generation] {
    auto v = weak.lock();
    if (!v) return;
    auto* hud = static_cast<ProgressHud*>(v.get());
    if (hud->generation_ == generation) hud->hide(animated);
  });
}

void ProgressHud::showWhileExecuting(std::function<void()> block, bool animated) {
  show(animated);
  auto self = std::static_pointer_cast<ProgressHud>(shared_from_this());
  // The block runs off the main thread and the hide is posted back to the main queue; `self` keeps
  // the overlay alive in between. A null block just hides.
  dispatch::global([self, block = std::move(block), animated] {
    if (block) block();
    dispatch::main([self, animated] { self->hide(animated); });
  });
}

bool ProgressHud::showsAsToast(const std::string& look) const {
  // A toast that is fading out never matches, so a new show during its fade appears on its own.
  return shown_ && !hiding_ && isToast() && describeDetails() == look;
}

namespace {
// The first overlay under the view (itself included) that the test picks, skipping what a hidden view holds; an
// overlay's own subviews are not searched.
ProgressHud* findHud(View& v, const std::function<bool(ProgressHud&)>& picks) {
  // An overlay is tested itself and its subviews are never searched. A hidden overlay is still
  // tested, which is how unseen repeats are found, while a hidden ordinary view prunes its
  // subtree.
  if (auto* hud = dynamic_cast<ProgressHud*>(&v)) return picks(*hud) ? hud : nullptr;
  if (v.isHidden()) return nullptr;
  for (const auto& child : v.subviews()) {
    if (auto* hud = findHud(*child, picks)) return hud;
  }
  return nullptr;
}

// The root ancestor, so the search spans the whole window.
View& topOf(const View& v) {
  View* top = const_cast<View*>(&v);
  while (top->superview()) top = top->superview();
  return *top;
}
}  // namespace

ProgressHud* ProgressHud::sameToastShown() const {
  const std::string look = describeDetails();
  return findHud(topOf(*this),
                 [&](ProgressHud& hud) { return &hud != this && !hud.isHidden() && hud.showsAsToast(look); });
}

ProgressHud* ProgressHud::unseenRepeatTakingTouches() const {
  const std::string look = describeDetails();
  return findHud(topOf(*this), [&](ProgressHud& hud) {
    return &hud != this && hud.isHidden() && !hud.passesTouches_ && hud.showsAsToast(look);
  });
}

View* ProgressHud::hitTest(Point point) {
  // A toast that passes touches returns null so they reach the views beneath.
  if (isToast() && passesTouches_) return nullptr;
  // A toast that takes the touches keeps them while it fades, until its completion has run.
  if (isToast() && hiding_ && !isHidden() && isUserInteractionEnabled() && pointInside(point)) return this;
  return View::hitTest(point);
}

void ProgressHud::done() {
  // When show runs during an animated fade it resets `hiding_`, so the fade's later call to done
  // ends here and the overlay stays.
  if (!hiding_) return;
  hiding_ = false;
  shown_ = false;
  // Keeps the object alive through removeFromSuperview, which may drop its last owner.
  auto self = shared_from_this();
  if (removeOnHide_) removeFromSuperview();
  if (completion_) {
    // The block is moved out and cleared before it runs, so it runs once and may install a new
    // completion.
    auto completion = std::move(completion_);
    completion_ = nullptr;
    completion();
  }
  if (auto d = delegate_.lock()) d->hudWasHidden(*this);
}

void ProgressHud::layoutSubviews() {
  Rect b = bounds();
  panel_->setBackgroundColor(Color::black().withAlpha(opacity_));
  double w = 0, h = 0;
  Size indicator{0, 0};
  if (mode_ == HudMode::CustomView && customView_) {
    indicator = customView_->frame().size;
  } else if (mode_ != HudMode::Text && mode_ != HudMode::CustomView) {
    indicator = {kIndicatorSide, kIndicatorSide};
  }
  // Text width is the bounds width less four margins (two inside the panel, two around it), and
  // never negative.
  double maxText = std::max(0.0, b.width() - 4 * margin_);
  Size l = textSize(labelText_, label_->font(), maxText, 1);
  Size d = textSize(detailsText_, details_->font(), maxText);
  w = std::max({indicator.width, l.width, d.width});
  // Each non-empty text adds its height plus a 4-point gap. For example, with margin 20, indicator
  // 37 and a 100×20 label only, the panel is 140 wide and 37+24+40 = 101 tall, centred and then
  // shifted by the offsets.
  h = indicator.height + (l.height > 0 ? l.height + 4 : 0) + (d.height > 0 ? d.height + 4 : 0);
  w += 2 * margin_;
  h += 2 * margin_;
  Rect panel((b.width() - w) / 2 + xOffset_, (b.height() - h) / 2 + yOffset_, w, h);
  panel_->setFrame(panel.offsetBy(b.x(), b.y()));
  double y = margin_;
  if (customView_) {
    // In other modes the custom view stays in the panel but hidden, and takes no space.
    customView_->setHidden(mode_ != HudMode::CustomView);
    customView_->setFrame(Rect((w - indicator.width) / 2, y, indicator.width, indicator.height));
  }
  // The gap after the indicator appears only when the indicator has height, so Text mode starts
  // with the label.
  y += indicator.height + (indicator.height > 0 ? 4 : 0);
  label_->setFrame(Rect(margin_, y, w - 2 * margin_, l.height));
  y += l.height + (l.height > 0 ? 4 : 0);
  details_->setFrame(Rect(margin_, y, w - 2 * margin_, d.height));
}

std::string ProgressHud::describeDetails() const {
  std::string s;
  if (mode_ == HudMode::CustomView && customView_) {
    // The image name enters only when the custom view is an ImageView that has an image.
    if (auto* iv = dynamic_cast<ImageView*>(customView_.get()); iv && iv->image()) s = imageScreenName(*iv->image());
  }
  // The parts are joined by single spaces, each text quoted.
  if (!labelText_.empty()) s.append(s.empty() ? "" : " ").append(quoteText(labelText_));
  if (!detailsText_.empty()) s.append(s.empty() ? "" : " ").append(quoteText(detailsText_));
  return s;
}

std::string ProgressHud::overlayLine() const {
  bool toast = mode_ == HudMode::CustomView || mode_ == HudMode::Text;
  return std::string(toast ? "toast: " : "overlay: ") + describeDetails();
}

}  // namespace plat
