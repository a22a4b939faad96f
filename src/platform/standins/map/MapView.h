#pragma once
// The map library's map view stand-in: a zoom level and a centre, point annotations whose views the delegate makes
// (pins and callouts, placed by a plain projection of their coordinates), one selected annotation at a time, the
// own position with its follow mode and marker look, and the page's appearance handed in. A tap on an annotation
// view selects its annotation, as a finger would. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/map/MapTypes.h"
#include "platform/ui/View.h"

namespace plat {

class MapView;

// Anything placed on the map.
class Annotation {
 public:
  virtual ~Annotation() = default;
  virtual Coordinate coordinate() const = 0;
  virtual std::string title() const { return ""; }
};

// An annotation at a settable coordinate.
class PointAnnotation : public Annotation {
 public:
  Coordinate coordinate() const override { return coordinate_; }
  void setCoordinate(Coordinate c) { coordinate_ = c; }
  std::string title() const override { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }

 private:
  Coordinate coordinate_;
  std::string title_;
};

// The view drawn for one annotation: a pin image, or the content a page puts in it (a callout).
class AnnotationView : public View {
 public:
  AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

  const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<Annotation> annotation) { annotation_ = std::move(annotation); }
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  const std::string& imageName() const { return imageName_; }
  void setImageName(std::string name) { imageName_ = std::move(name); }
  bool canShowCallout() const { return canShowCallout_; }
  void setCanShowCallout(bool on) { canShowCallout_ = on; }
  bool animatesDrop() const { return animatesDrop_; }
  void setAnimatesDrop(bool on) { animatesDrop_ = on; }
  // Where the view stands relative to its annotation's point (negative y: above it).
  Point centerOffset() const { return centerOffset_; }
  void setCenterOffset(Point offset) { centerOffset_ = offset; }
  bool isSelected() const { return selected_; }

  void touchesEnded(const Touches& touches) override;
  std::string kindName() const override { return "AnnotationView"; }
  std::string describeDetails() const override;
  std::string visibleText() const override;

 private:
  friend class MapView;
  std::shared_ptr<Annotation> annotation_;
  std::string reuseIdentifier_;
  std::string imageName_;
  bool canShowCallout_ = true;
  bool animatesDrop_ = false;
  bool selected_ = false;
  Point centerOffset_;
  MapView* map_ = nullptr;
};

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;
  // None: the map's own pin.
  virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView& /*map*/,
                                                            const std::shared_ptr<Annotation>& /*annotation*/) {
    return nullptr;
  }
  virtual void didSelectAnnotationView(MapView& /*map*/, AnnotationView& /*view*/) {}
  virtual void didDeselectAnnotationView(MapView& /*map*/, AnnotationView& /*view*/) {}
};

enum class UserTrackingMode { None = 0, Follow = 1, FollowWithHeading = 2 };

// How the own position is drawn.
struct LocationViewDisplayParam {
  std::string locationViewImageName;
  bool isAccuracyCircleShow = true;
  bool isRotateAngleValid = false;
  double locationViewOffsetX = 0;
  double locationViewOffsetY = 0;
};

class MapView : public View {
 public:
  explicit MapView(const Rect& frame = Rect());

  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }
  bool hasDelegate() const { return !delegate_.expired(); }

  double zoomLevel() const { return zoomLevel_; }
  void setZoomLevel(double level);
  Coordinate centerCoordinate() const { return center_; }
  void setCenterCoordinate(Coordinate centre, bool animated);
  // Whether the last centring was animated.
  bool lastCentringAnimated() const { return lastCentringAnimated_; }
  // The map's own centre until a page centres it.
  static constexpr Coordinate kDefaultCentre{39.915, 116.404};

  void addAnnotation(std::shared_ptr<Annotation> annotation);
  void addAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
  void removeAnnotations(const std::vector<std::shared_ptr<Annotation>>& annotations);
  const std::vector<std::shared_ptr<Annotation>>& annotations() const { return annotations_; }
  // The view shown for the annotation, if it is on the map.
  AnnotationView* viewForAnnotation(const Annotation& annotation) const;
  // A view made earlier for this reuse identifier and no longer on the map, if any.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationView(const std::string& reuseIdentifier);

  // Selecting deselects the one selected before; the delegate hears of both.
  void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  std::shared_ptr<Annotation> selectedAnnotation() const { return selected_.lock(); }
  bool isSelectedAnnotationViewFront() const { return selectedViewFront_; }
  void setIsSelectedAnnotationViewFront(bool on) { selectedViewFront_ = on; }

  bool showsUserLocation() const { return showsUserLocation_; }
  void setShowsUserLocation(bool on) { showsUserLocation_ = on; }
  UserTrackingMode userTrackingMode() const { return trackingMode_; }
  void setUserTrackingMode(UserTrackingMode mode) { trackingMode_ = mode; }
  void updateLocationViewWithParam(const LocationViewDisplayParam& param) { displayParam_ = param; }
  const LocationViewDisplayParam& locationViewDisplayParam() const { return displayParam_; }
  // The own position as last handed in; when the map follows the user it centres there.
  void updateLocationData(const UserLocation& location);
  const std::optional<UserLocation>& userLocation() const { return userLocation_; }

  // The page's appearance, which the map library wants to hear of.
  void viewWillAppear() { ++appearances_; }
  void viewWillDisappear() { ++disappearances_; }
  int appearances() const { return appearances_; }
  int disappearances() const { return disappearances_; }

  // Where a coordinate lands in the map's bounds at the present centre and zoom.
  Point pointForCoordinate(const Coordinate& coordinate) const;

  void layoutSubviews() override;
  std::string kindName() const override { return "MapView"; }
  std::string describeDetails() const override;

 private:
  friend class AnnotationView;
  struct Placed {
    std::shared_ptr<Annotation> annotation;
    std::shared_ptr<AnnotationView> view;
  };
  std::shared_ptr<AnnotationView> makeView(const std::shared_ptr<Annotation>& annotation);
  void viewTapped(AnnotationView& view);
  void placeViews();

  std::weak_ptr<MapViewDelegate> delegate_;
  double zoomLevel_ = 12;
  Coordinate center_ = kDefaultCentre;
  bool lastCentringAnimated_ = false;
  std::vector<std::shared_ptr<Annotation>> annotations_;
  std::vector<Placed> placed_;
  std::vector<std::shared_ptr<AnnotationView>> reusable_;
  std::weak_ptr<Annotation> selected_;
  bool selectedViewFront_ = false;
  bool showsUserLocation_ = false;
  UserTrackingMode trackingMode_ = UserTrackingMode::None;
  LocationViewDisplayParam displayParam_;
  std::optional<UserLocation> userLocation_;
  int appearances_ = 0;
  int disappearances_ = 0;
};

}  // namespace plat
