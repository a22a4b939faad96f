/*
 * Slides a map panel sideways over one second, leaving its button in view, and when the slide ends
 * turns the button to point the way the panel will move next.
 */
#include "places/ITMapPanelView.h"

#include <chrono>
#include <numbers>

#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

void ITMapPanelView::slide(const std::shared_ptr<plat::View>& panel, const std::shared_ptr<plat::View>& button) {
  const double screenWidth = plat::Screen::current().size().width;
  const auto frame = panel->frame();
  const double distance = frame.width() - button->frame().width();
  // The panel counts as out when its x is within 100 points of the right edge: on a 375-wide
  // screen, x > 275. It then moves left by the panel's width less the button's; otherwise it moves
  // right by the same amount.
  const bool slidOut = frame.x() > screenWidth - 100;
  plat::View::animate(
      std::chrono::seconds(1),
      [panel, frame, distance, slidOut] {
        panel->setFrame(
            plat::Rect(frame.x() + (slidOut ? -distance : distance), frame.y(), frame.width(), frame.height()));
      },
      [button, slidOut](bool) {
        // Turns the button half a round after the panel slides out and sets it back after the
        // panel slides in.
        button->setTransform(slidOut ? plat::Transform{} : plat::Transform::rotation(-std::numbers::pi));
      });
}
