#include "core/UIView+Extension.h"

namespace UIViewExtension {

namespace {

template <class Change>
void changeFrame(plat::View& view, Change change) {
  plat::Rect frame = view.frame();
  change(frame);
  view.setFrame(frame);
}

}  // namespace

double x(const plat::View& view) { return view.frame().x(); }
void setX(plat::View& view, double x) {
  changeFrame(view, [x](plat::Rect& f) { f.origin.x = x; });
}
double y(const plat::View& view) { return view.frame().y(); }
void setY(plat::View& view, double y) {
  changeFrame(view, [y](plat::Rect& f) { f.origin.y = y; });
}
double width(const plat::View& view) { return view.frame().width(); }
void setWidth(plat::View& view, double width) {
  changeFrame(view, [width](plat::Rect& f) { f.size.width = width; });
}
double height(const plat::View& view) { return view.frame().height(); }
void setHeight(plat::View& view, double height) {
  changeFrame(view, [height](plat::Rect& f) { f.size.height = height; });
}
plat::Size size(const plat::View& view) { return view.frame().size; }
void setSize(plat::View& view, plat::Size size) {
  changeFrame(view, [size](plat::Rect& f) { f.size = size; });
}
plat::Point origin(const plat::View& view) { return view.frame().origin; }
void setOrigin(plat::View& view, plat::Point origin) {
  changeFrame(view, [origin](plat::Rect& f) { f.origin = origin; });
}
double centerX(const plat::View& view) { return view.center().x; }
void setCenterX(plat::View& view, double centerX) { view.setCenter({centerX, view.center().y}); }
double centerY(const plat::View& view) { return view.center().y; }
void setCenterY(plat::View& view, double centerY) { view.setCenter({view.center().x, centerY}); }
double top(const plat::View& view) { return y(view); }
void setTop(plat::View& view, double top) { setY(view, top); }
double left(const plat::View& view) { return x(view); }
void setLeft(plat::View& view, double left) { setX(view, left); }
double bottom(const plat::View& view) { return view.frame().maxY(); }
void setBottom(plat::View& view, double bottom) { setY(view, bottom - height(view)); }
double right(const plat::View& view) { return view.frame().maxX(); }
void setRight(plat::View& view, double right) { setX(view, right - width(view)); }

}  // namespace UIViewExtension
