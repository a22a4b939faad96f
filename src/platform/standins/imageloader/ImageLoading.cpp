/*
 * Wraps the shared loader for any target that shows one picture: the placeholder is set first, and
 * the completion sets the loaded picture and then reports the outcome.
 */
#include "platform/standins/imageloader/ImageLoading.h"

namespace plat {

ImageLoadId loadImageInto(const std::string& url, std::shared_ptr<const Image> placeholder, ImageLoadOptions options,
                          ImageLoadOwner owner, ImageTargetSetter setImage, ImageLoadCompletion completed) {
  // Set before load() is called, because a picture already in memory is answered inside load() and
  // must land after the placeholder.
  if (setImage) setImage(std::move(placeholder));
  return ImageLoader::shared().load(
      url, options, owner, {},
      [setImage = std::move(setImage), completed = std::move(completed)](const ImageLoadResult& result) {
        if (result.image && setImage) setImage(result.image);
        if (completed) completed(result);
      });
}

}  // namespace plat
