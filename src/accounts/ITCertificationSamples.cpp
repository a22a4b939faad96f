/*
 * Helpers shared by the certification forms: a full-screen browser over local sample images, the
 * list a photo adder starts from before a pick for one slot, and a trimmer for a trailing .jpg.
 */
#include "accounts/ITCertificationSamples.h"

#include <cctype>
#include <memory>

#include "core/ITStringUtil.h"
#include "core/STDImage.h"
#include "core/STDImageBrowser.h"
#include "profiles/ITAddPhotoView.h"

namespace ITCertificationSamples {

void showSamples(const std::vector<std::string>& imageNames) {
  std::vector<std::shared_ptr<STDImage>> images;
  for (const auto& name : imageNames) {
    // Each name becomes a local, unselected image that uses the name as its default image.
    auto image = std::make_shared<STDImage>();
    image->isLocal = true;
    image->select = false;
    image->defualtImageName = name;
    images.push_back(std::move(image));
  }
  auto browser = std::make_shared<STDImageBrowser>(std::move(images), 0, true);
  browser->setTag(100);
  browser->show();
}

void prepareAdderForSlot(ITAddPhotoView& adder, const std::vector<const ITLocalFlie*>& otherSlots,
                         const ITLocalFlie* replaced) {
  std::vector<ITLocalFlie> list;
  // Null slots and slots with an empty path are skipped, and the replaced picture goes last.
  for (const ITLocalFlie* file : otherSlots) {
    if (file && !ITStringUtil::stringIsEmpty(file->filePath)) list.push_back(*file);
  }
  if (replaced && !ITStringUtil::stringIsEmpty(replaced->filePath)) list.push_back(*replaced);
  adder.multiImageArray() = std::move(list);
}

std::string withoutJpg(const std::string& name) {
  // Names shorter than four characters come back whole; for example, photo.JPG gives photo and
  // photo.png stays as it is.
  if (name.size() < 4) return name;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".jpg" ? name.substr(0, name.size() - 4) : name;
}

}  // namespace ITCertificationSamples
