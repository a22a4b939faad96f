#pragma once
// Frame accessors for every view, in points: origin and size parts, centre, and the four edges. Each setter keeps
// the other frame values. Main thread only.

#include "platform/ui/View.h"

namespace UIViewExtension {

double x(const plat::View& view);
void setX(plat::View& view, double x);
double y(const plat::View& view);
void setY(plat::View& view, double y);
double width(const plat::View& view);
void setWidth(plat::View& view, double width);
double height(const plat::View& view);
void setHeight(plat::View& view, double height);
plat::Size size(const plat::View& view);
void setSize(plat::View& view, plat::Size size);
plat::Point origin(const plat::View& view);
void setOrigin(plat::View& view, plat::Point origin);
double centerX(const plat::View& view);
void setCenterX(plat::View& view, double centerX);
double centerY(const plat::View& view);
void setCenterY(plat::View& view, double centerY);
double top(const plat::View& view);
void setTop(plat::View& view, double top);
double left(const plat::View& view);
void setLeft(plat::View& view, double left);
double bottom(const plat::View& view);
void setBottom(plat::View& view, double bottom);
double right(const plat::View& view);
void setRight(plat::View& view, double right);

}  // namespace UIViewExtension
