#include "platform/standins/imageloader/ImageViewLoading.h"

#include <map>

#include "platform/foundation/Application.h"
#include "platform/standins/imageloader/ImageLoading.h"
#include "platform/ui/ImageView.h"

namespace plat {

namespace {

// The loads that image views have in flight, one per view, all under one owner of the context.
struct ImageViewLoads {
  ImageLoadOwner owner = ImageLoader::newOwner();
  std::map<const ImageView*, ImageLoadId> pending;
};

ImageViewLoads& loads() { return *Application::current().single<ImageViewLoads>(); }

}  // namespace

void setImageWithURL(const std::shared_ptr<ImageView>& view, const std::string& url,
                     std::shared_ptr<const Image> placeholder, ImageLoadOptions options,
                     ImageLoadCompletion completed) {
  if (!view) return;
  auto& state = loads();
  // The view's earlier request is cancelled only once the new one is made, so that a list shown again, asking the
  // same address for the same view, joins the download in flight instead of starting it over.
  ImageLoadId earlier = 0;
  if (auto it = state.pending.find(view.get()); it != state.pending.end()) {
    earlier = it->second;
    state.pending.erase(it);
  }
  struct CancelEarlier {
    ImageLoadId id;
    ~CancelEarlier() {
      if (id != 0) ImageLoader::shared().cancel(id);
    }
  } cancelEarlier{earlier};
  view->setImageURL(url, placeholder);
  if (url.find_first_not_of(" \t\r\n") == std::string::npos) return;

  std::weak_ptr<ImageView> weak = view;
  const ImageView* key = view.get();
  auto settle = [key](ImageLoadId finished) {
    auto& s = loads();
    if (auto it = s.pending.find(key); it != s.pending.end() && (finished == 0 || it->second == finished)) {
      s.pending.erase(it);
    }
  };
  auto id = std::make_shared<ImageLoadId>(0);
  ImageLoadId started = loadImageInto(
      url, std::move(placeholder), options, state.owner,
      [weak, url](std::shared_ptr<const Image> image) {
        auto target = weak.lock();
        if (target && target->imageURL() == url) target->setImage(std::move(image));
      },
      [settle, id, completed = std::move(completed)](const ImageLoadResult& result) {
        settle(*id);
        if (completed) completed(result);
      });
  *id = started;
  if (started != 0) state.pending[key] = started;
}

}  // namespace plat
