/*
 * Builds a hidden panel resting below the visible area and a hidden grey cover. installIn puts
 * both into a host. showPicker reveals the cover and slides the panel up with one picker visible.
 * hidePanel slides it back, hiding everything once it has arrived.
 */
#include "platform/ui/PickerPanel.h"

#include <chrono>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace plat {

PickerPanel::PickerPanel() {
  const Size screen = Screen::current().size();
  // For example, a 568-point screen puts the rest top at 504 and the open top at 204.
  setFrame(Rect(0, screen.height - kBarsHeight, screen.width, kHeight));
  setBackgroundColor(Color::whiteColor());
  setHidden(true);
  cover_ = makeView<View>("cover");
  // A tap on the veil puts the picker away: the screen reads it as that.
  cover_->setAccessibilityValue("收起");
  cover_->setBackgroundColor(Color::lightGray());
  cover_->setAlpha(0.3);
  cover_->setHidden(true);
}

void PickerPanel::installIn(View& host) {
  cover_->setFrame(host.bounds());
  // The recognizer is made once. A later installIn only resizes the cover and adds both views
  // again.
  if (!coverTap_) {
    coverTap_ = std::make_shared<TapGestureRecognizer>();
    // Held weakly, so a tap after the panel is gone does nothing.
    std::weak_ptr<PickerPanel> weak = std::static_pointer_cast<PickerPanel>(shared_from_this());
    coverTap_->addTarget(
        [weak](GestureRecognizer&) {
          auto panel = weak.lock();
          if (panel && panel->onCoverTap) panel->onCoverTap();
        },
        this);
    cover_->addGestureRecognizer(coverTap_);
  }
  host.addSubview(cover_);
  host.addSubview(shared_from_this());
}

void PickerPanel::addPicker(std::shared_ptr<View> picker) {
  picker->setHidden(true);
  // Each picker fills the panel's width and its full 300 points.
  picker->setFrame(Rect(0, 0, frame().width(), kHeight));
  addSubview(picker);
  pickers_.push_back(std::move(picker));
}

double PickerPanel::restTop() const { return Screen::current().size().height - kBarsHeight; }

// Compares exactly with restTop(), so a panel caught part-way through a slide does not count as at
// rest.
bool PickerPanel::isAtRest() const { return frame().y() == restTop(); }

void PickerPanel::showPicker(View& picker) {
  cover_->setHidden(false);
  setHidden(false);
  // Every other picker is hidden.
  for (const auto& p : pickers_) p->setHidden(p.get() != &picker);
  Rect target = frame();
  target.origin.y = openTop();
  View::animate(slide_, [this, target] { setFrame(target); });
}

void PickerPanel::hidePanel() {
  if (isAtRest()) return;
  cover_->setHidden(true);
  Rect target = frame();
  target.origin.y = restTop();
  // Keeps the panel alive until the slide's completion has run.
  auto self = shared_from_this();
  View::animate(
      slide_, [this, target] { setFrame(target); },
      [self, this](bool) {
        // Shown again while it slid away: it stays.
        if (!isAtRest()) return;
        setHidden(true);
        for (const auto& p : pickers_) p->setHidden(true);
      });
}

}  // namespace plat
