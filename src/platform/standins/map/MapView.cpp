#include "platform/standins/map/MapView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/standins/map/MapVendor.h"
#include "platform/ui/Object.h"

namespace plat {

namespace {

// A pin the map draws itself, and the size of a view that was given none.
constexpr Size kPinSize{20, 30};

std::string coordinateText(const Coordinate& c) {
  char text[64];
  std::snprintf(text, sizeof text, "%f,%f", c.latitude, c.longitude);
  return text;
}

}  // namespace

// Starts pin-sized at the origin; placeViews later moves its centre.
AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : View(Rect(0, 0, kPinSize.width, kPinSize.height)),
      annotation_(std::move(annotation)),
      reuseIdentifier_(std::move(reuseIdentifier)) {}

void AnnotationView::touchesEnded(const Touches& touches) {
  // On a map, a tap selects the view's annotation instead of going to View's own handling.
  if (map_) return map_->viewTapped(*this);
  View::touchesEnded(touches);
}

std::string AnnotationView::describeDetails() const {
  std::string text;
  if (!imageName_.empty()) text = "[" + imageName_ + "]";
  if (annotation_ && !annotation_->title().empty())
    text.append(text.empty() ? "" : " ").append(quoteText(annotation_->title()));
  if (selected_) text += text.empty() ? "(selected)" : " (selected)";
  return text;
}

std::string AnnotationView::visibleText() const { return annotation_ ? annotation_->title() : std::string(); }

MapView::MapView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

void MapView::setZoomLevel(double level) {
  // Kept within 3 to 21, so 25 becomes 21; views are placed again because the projection scale
  // depends on it.
  zoomLevel_ = std::clamp(level, 3.0, 21.0);
  placeViews();
}

void MapView::setCenterCoordinate(Coordinate centre, bool animated) {
  center_ = centre;
  lastCentringAnimated_ = animated;
  MapVendor::shared().record("setCenterCoordinate", coordinateText(centre) + (animated ? " animated" : ""));
  placeViews();
}

void MapView::addAnnotation(std::shared_ptr<Annotation> annotation) {
  // A null or already-added annotation is ignored, so each annotation has exactly one view.
  if (!annotation || std::find(annotations_.begin(), annotations_.end(), annotation) != annotations_.end()) return;
  annotations_.push_back(annotation);
  auto view = makeView(annotation);
  placed_.push_back({annotation, view});
  addSubview(view);
  placeViews();
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  for (const auto& annotation : annotations) addAnnotation(annotation);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
  auto it = std::find(annotations_.begin(), annotations_.end(), annotation);
  if (it == annotations_.end()) return;
  annotations_.erase(it);
  // Selection is cleared silently: the delegate hears no deselection for a removed annotation.
  if (selected_.lock() == annotation) selected_.reset();
  auto placed =
      std::find_if(placed_.begin(), placed_.end(), [&](const Placed& p) { return p.annotation == annotation; });
  if (placed == placed_.end()) return;
  auto view = placed->view;
  placed_.erase(placed);
  // Unselected and unlinked from the map before joining the reuse list, so the view carries no
  // stale state into its next use.
  view->selected_ = false;
  view->map_ = nullptr;
  view->removeFromSuperview();
  reusable_.push_back(view);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations) {
  // Copied: the caller may hand in the map's own list.
  auto copy = annotations;
  for (const auto& annotation : copy) removeAnnotation(annotation);
}

AnnotationView* MapView::viewForAnnotation(const Annotation& annotation) const {
  for (const auto& p : placed_) {
    // Compared by address, since the caller holds only a reference.
    if (p.annotation.get() == &annotation) return p.view.get();
  }
  return nullptr;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationView(const std::string& reuseIdentifier) {
  auto it = std::find_if(reusable_.begin(), reusable_.end(),
                         [&](const auto& view) { return view->reuseIdentifier() == reuseIdentifier; });
  // Null when no removed view has this identifier; otherwise the first match is taken.
  if (it == reusable_.end()) return nullptr;
  auto view = *it;
  reusable_.erase(it);
  return view;
}

std::shared_ptr<AnnotationView> MapView::makeView(const std::shared_ptr<Annotation>& annotation) {
  std::shared_ptr<AnnotationView> view;
  if (auto delegate = delegate_.lock()) view = delegate->viewForAnnotation(*this, annotation);
  // Without a view from the delegate, a default pin with an empty reuse identifier is made.
  if (!view) view = std::make_shared<AnnotationView>(annotation, "");
  view->setAnnotation(annotation);
  view->map_ = this;
  return view;
}

void MapView::viewTapped(AnnotationView& view) {
  if (view.annotation_) selectAnnotation(view.annotation_, true);
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool) {
  // Nothing happens for an annotation that is not on the map or is already selected.
  auto* view = annotation ? viewForAnnotation(*annotation) : nullptr;
  if (!view) return;
  auto before = selected_.lock();
  if (before == annotation) return;
  if (before) deselectAnnotation(before, false);
  // The view may have left the map while the delegate heard of the deselection.
  view = viewForAnnotation(*annotation);
  if (!view) return;
  selected_ = annotation;
  view->selected_ = true;
  if (selectedViewFront_) bringSubviewToFront(view);
  // A strong reference keeps the view alive while the delegate runs, even if the delegate removes
  // the annotation.
  auto keep = std::static_pointer_cast<AnnotationView>(view->shared_from_this());
  if (auto delegate = delegate_.lock()) delegate->didSelectAnnotationView(*this, *keep);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool) {
  // Only the selected annotation can be deselected, and the selection is cleared before the
  // delegate is told.
  if (!annotation || selected_.lock() != annotation) return;
  selected_.reset();
  auto* view = viewForAnnotation(*annotation);
  if (!view) return;
  view->selected_ = false;
  auto keep = std::static_pointer_cast<AnnotationView>(view->shared_from_this());
  if (auto delegate = delegate_.lock()) delegate->didDeselectAnnotationView(*this, *keep);
}

void MapView::updateLocationData(const UserLocation& location) {
  userLocation_ = location;
  // With tracking on, each update recentres without animation; with tracking off, only the
  // location is stored.
  if (trackingMode_ != UserTrackingMode::None) setCenterCoordinate(location.location, false);
}

Point MapView::pointForCoordinate(const Coordinate& coordinate) const {
  // Web-mercator scale: 256 points for the whole world at zoom 0.
  const double scale = 256.0 * std::pow(2.0, zoomLevel_) / 360.0;
  auto y = [](double latitude) {
    double rad = latitude * std::numbers::pi / 180.0;
    // Latitude goes through the mercator formula and back into degrees, so both axes share one
    // scale; north points upward because y is subtracted.
    return std::log(std::tan(std::numbers::pi / 4 + rad / 2)) * 180.0 / std::numbers::pi;
  };
  const Rect b = bounds();
  return Point{b.width() / 2 + (coordinate.longitude - center_.longitude) * scale,
               b.height() / 2 - (y(coordinate.latitude) - y(center_.latitude)) * scale};
}

void MapView::placeViews() {
  const Rect b = bounds();
  for (const auto& p : placed_) {
    // centerOffset shifts the view away from the exact point.
    Point at = pointForCoordinate(p.annotation->coordinate()) + p.view->centerOffset();
    p.view->setCenter(at);
    // Off the map, a view can be neither seen nor tapped.
    bool inside = at.x >= 0 && at.y >= 0 && at.x <= b.width() && at.y <= b.height();
    p.view->setHidden(!inside);
  }
}

// Placed again on each layout, because positions depend on the bounds.
void MapView::layoutSubviews() { placeViews(); }

std::string MapView::describeDetails() const {
  char text[96];
  std::snprintf(text, sizeof text, "zoom %g, centre %.4f,%.4f, %zu annotations", zoomLevel_, center_.latitude,
                center_.longitude, annotations_.size());
  return text;
}

}  // namespace plat
