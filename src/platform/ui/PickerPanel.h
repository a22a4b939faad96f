#pragma once
// The panel from which a form's pickers slide up over the bottom of the screen, with its cover: a grey
// see-through view over the page that shows while the panel is up and closes it when tapped. At rest the panel
// waits hidden just below the visible area (its top at the screen height less the bars' 64 points), the full screen
// wide and 300 points high; opening moves it up by its height (in 0.3 s unless the form says otherwise) showing only
// the chosen picker. Main thread.

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace plat {

class GestureRecognizer;

class PickerPanel : public View {
 public:
  static constexpr double kHeight = 300;
  static constexpr double kBarsHeight = 64;

  PickerPanel();

  // Puts the cover (spanning the host) and the panel above it into the host.
  void installIn(View& host);
  const std::shared_ptr<View>& cover() const { return cover_; }
  // A picker the panel can show; hidden until shown.
  void addPicker(std::shared_ptr<View> picker);

  double restTop() const;
  double openTop() const { return restTop() - kHeight; }
  bool isAtRest() const;
  // Shows the cover and slides the panel up with only this picker shown.
  void showPicker(View& picker);
  // Nothing when at rest; otherwise hides the cover and slides the panel back, hiding it and its pickers.
  void hidePanel();

  // How long the panel takes to slide up or down.
  void setSlideDuration(std::chrono::milliseconds duration) { slide_ = duration; }

  // What a tap on the cover does.
  std::function<void()> onCoverTap;

 private:
  std::shared_ptr<View> cover_;
  std::shared_ptr<GestureRecognizer> coverTap_;
  std::vector<std::shared_ptr<View>> pickers_;
  std::chrono::milliseconds slide_{300};
};

}  // namespace plat
