/*
 * Builds a picker's body. A camera picker gets a single shutter button near the bottom centre.
 * Otherwise it gets a scroll list below the bar with one full-width button per asset. The rows'
 * taps report the asset's index, and all actions are registered under `owner`.
 */
#include "platform/ui/PickerBody.h"

#include <string>

#include "platform/standins/photos/PhotoAsset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace plat::detail {

namespace {
constexpr double kRowHeight = 44;
}  // namespace

std::vector<std::shared_ptr<Button>> addPickerBody(View& root, bool camera,
                                                   const std::vector<std::shared_ptr<PhotoAsset>>& assets,
                                                   std::function<void()> shutter, std::function<void(std::size_t)> pick,
                                                   const void* owner) {
  const Rect screen = Screen::current().bounds();
  std::vector<std::shared_ptr<Button>> rows;
  if (camera) {
    // An 80-point square, centred across the screen, its top 100 points above the bottom.
    auto button = makeView<Button>("takePictureBtn", Rect((screen.width() - 80) / 2, screen.height() - 100, 80, 80));
    button->setTitle(std::string("拍照"));
    button->addTarget([shutter = std::move(shutter)](Control&) { shutter(); }, kControlEventTouchUpInside, owner);
    root.addSubview(button);
    // The camera picker has no rows, so the answer is empty.
    return rows;
  }
  auto list =
      makeView<ScrollView>("assetList", Rect(0, kPickerBarHeight, screen.width(), screen.height() - kPickerBarHeight));
  // The content is one 44-point row per asset, for example 220 points for 5 assets, so the list
  // scrolls when the rows are taller than the list.
  list->setContentSize({screen.width(), kRowHeight * static_cast<double>(assets.size())});
  for (std::size_t i = 0; i < assets.size(); ++i) {
    auto row = makeView<Button>("assetBtn", Rect(0, kRowHeight * static_cast<double>(i), screen.width(), kRowHeight));
    row->setTitle(assets[i]->identifier());
    // Each row captures its own index, so `pick` gets the asset's position in `assets`.
    row->addTarget([pick, i](Control&) { pick(i); }, kControlEventTouchUpInside, owner);
    list->addSubview(row);
    rows.push_back(row);
  }
  root.addSubview(list);
  return rows;
}

}  // namespace plat::detail
