#pragma once
// The image downloader's hook on image views: a view shows its placeholder, then the picture of the address it was
// given last. Giving a view another address cancels the load of the one before, and a late picture of an earlier
// address never replaces the current one. Main thread only.

#include <memory>
#include <string>

#include "platform/standins/imageloader/ImageLoader.h"

namespace plat {

class ImageView;

// A blank address only shows the placeholder and loads nothing. `completed` hears the outcome.
void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url,
                     std::shared_ptr<const Image> placeholder, ImageLoadOptions options,
                     ImageLoadCompletion completed = {});

}  // namespace plat
