#pragma once
// What the one-picture and the several-picture pickers show under their bar: the camera's shutter, or the photo
// library's pictures, one row each. Main thread only.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace plat {
class Button;
class PhotoAsset;
class View;
}  // namespace plat

namespace plat::detail {

inline constexpr double kPickerBarHeight = 64;

// Adds the shutter (camera) or the rows of the assets to the picker's root; a tap calls `shutter` or `pick` with
// the row's index, the actions owned by `owner`. Answers the rows, in the assets' order (none for the camera).
std::vector<std::shared_ptr<Button>> addPickerBody(View& root, bool camera,
                                                   const std::vector<std::shared_ptr<PhotoAsset>>& assets,
                                                   std::function<void()> shutter, std::function<void(std::size_t)> pick,
                                                   const void* owner);

}  // namespace plat::detail
