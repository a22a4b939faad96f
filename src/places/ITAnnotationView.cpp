/*
 * Builds the map callout view: a clear, fixed-size view shifted up over its pin, with the system
 * callout turned off. Inside it sits an image-framed container that is made once and published as
 * contentView, for the tooltip content to be placed into.
 */
#include "places/ITAnnotationView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

ITAnnotationView::ITAnnotationView(std::shared_ptr<plat::Annotation> annotation, std::string reuseIdentifier)
    : ITAnnotationView(std::move(annotation), std::move(reuseIdentifier), plat::Size{230, 70}, -70) {}

ITAnnotationView::ITAnnotationView(std::shared_ptr<plat::Annotation> annotation, std::string reuseIdentifier,
                                   plat::Size size, double offsetY)
    : plat::AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {
  setBackgroundColor(plat::Color::clear());
  setCanShowCallout(false);
  setCenterOffset(plat::Point{0, offsetY});
  setFrame(plat::Rect(0, 0, size.width, size.height));
  // Builds the container now, so contentView is already set once construction ends; the returned
  // reference is not needed here.
  containerView();
}

std::shared_ptr<ITAnnotationView> ITAnnotationView::initWithAnnotation(std::shared_ptr<plat::Annotation> annotation,
                                                                       const std::string& reuseIdentifier) {
  return std::make_shared<ITAnnotationView>(std::move(annotation), reuseIdentifier);
}

plat::ImageView& ITAnnotationView::containerView() {
  // The weak handle gives back the existing frame while something still owns it, so later calls do
  // not stack a second frame.
  if (auto existing = containerView_.lock()) return *existing;
  const auto size = bounds().size;
  // The frame is 5 points wider and 8 taller than the view, for example 235×78 around the default
  // 230×70, leaving room for the picture's edge and tip.
  auto container = plat::makeView<plat::ImageView>("containerView", plat::Rect(0, 0, size.width + 5, size.height + 8));
  container->setImage(plat::Image::named("map_titletooltip"));
  container->setUserInteractionEnabled(true);
  // A clear inner view the size of the bounds sits at the container's origin, inside the picture.
  auto inner = std::make_shared<plat::View>(plat::Rect(0, 0, size.width, size.height));
  inner->setBackgroundColor(plat::Color::clear());
  container->addSubview(inner);
  addSubview(container);
  containerView_ = container;
  contentView = container;
  return *container;
}
