#pragma once
// Loading an address into anything that shows one picture (an image view, a button, a browser page), without
// knowing what it is: the target is a function that sets its picture. Main thread.

#include <functional>
#include <memory>
#include <string>

#include "platform/standins/imageloader/ImageLoader.h"

namespace plat {

using ImageTargetSetter = std::function<void(std::shared_ptr<const Image>)>;

// Sets the placeholder at once, then the loaded picture when it comes (at once when it is in memory); after a
// failure the placeholder stays. `completed` then hears the outcome. Returns the request's id, for the target to
// cancel when it is given another address (0 when it was answered at once).
ImageLoadId loadImageInto(const std::string& url, std::shared_ptr<const Image> placeholder, ImageLoadOptions options,
                          ImageLoadOwner owner, ImageTargetSetter setImage, ImageLoadCompletion completed = {});

}  // namespace plat
