#pragma once
// The pixel work of ITHttpImage::compressImage:toFitWidth:, kept apart from the address builders so the class can
// call it. Safe from any thread.

#include <memory>

namespace plat {
class Image;
}

// No picture or a width below 1 gives nothing; a picture narrower than `width` points comes back unchanged;
// otherwise the picture as shown is redrawn into a bitmap of scale 1, `width` points wide and
// (whole points of its height) * width / (whole points of its width) high, all in whole numbers (the width too).
std::shared_ptr<const plat::Image> compressImageToFitWidth(const std::shared_ptr<const plat::Image>& image,
                                                           double width);
