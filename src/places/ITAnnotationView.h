#pragma once
// The view of a callout annotation of the nearby map: the callout's picture frame over the pin, holding the content
// (`busInfoView`, an ITMaptitleTooltip) in its `contentView`. The picker's callout is the same view, taller
// (ITmerchantAnnotationView). Main thread only.

#include <memory>
#include <string>

#include "platform/standins/map/MapView.h"

class ITMaptitleTooltip;

namespace plat {
class ImageView;
}

class ITAnnotationView : public plat::AnnotationView {
 public:
  ITAnnotationView(std::shared_ptr<plat::Annotation> annotation, std::string reuseIdentifier);
  static std::shared_ptr<ITAnnotationView> initWithAnnotation(std::shared_ptr<plat::Annotation> annotation,
                                                              const std::string& reuseIdentifier);
  // The picture frame, made on first use; also the content view.
  plat::ImageView& containerView();

  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::View> busInfoView;

 protected:
  ITAnnotationView(std::shared_ptr<plat::Annotation> annotation, std::string reuseIdentifier, plat::Size size,
                   double offsetY);

 private:
  std::weak_ptr<plat::ImageView> containerView_;
};
