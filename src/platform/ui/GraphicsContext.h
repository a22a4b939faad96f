#pragma once
// Drawing as a display list: a view that draws itself records its drawing operations here instead of painting
// pixels, so tests can read what it drew. Coordinates are the view's own (points). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace plat {

class Image;

enum class LineCap { Butt, Round, Square };

struct DrawOp {
  enum class Kind {
    SaveState,
    RestoreState,
    SetFillColor,
    SetStrokeColor,
    SetLineWidth,
    SetLineCap,
    MoveTo,
    AddLineTo,
    ClosePath,
    AddRect,
    AddArc,
    AddEllipse,
    StrokePath,
    FillPath,
    ClearPath,
    ClipToPath,
    FillRect,
    StrokeRect,
    ClearRect,
    DrawText,
    DrawImage,
  };
  Kind kind;
  Point point;       // MoveTo, AddLineTo
  Rect rect;         // AddRect, FillRect, StrokeRect, ClearRect, DrawText, DrawImage
  Color color;       // SetFillColor, SetStrokeColor, DrawText
  double value = 0;  // SetLineWidth
  LineCap lineCap = LineCap::Butt;
  std::string text;  // DrawText
  Font font;
  TextAlignment alignment = TextAlignment::Left;
  std::shared_ptr<const Image> image;  // DrawImage
  // AddArc: centre in `point`, radius in `value`, angles in radians (y downwards, so growing angles turn
  // clockwise on the screen).
  double startAngle = 0, endAngle = 0;
  bool clockwise = false;
};

using DisplayList = std::vector<DrawOp>;

class GraphicsContext {
 public:
  void saveState();
  void restoreState();
  void setFillColor(const Color& c);
  void setStrokeColor(const Color& c);
  void setLineWidth(double w);
  void setLineCap(LineCap cap);
  void moveTo(Point p);
  void addLineTo(Point p);
  void closePath();
  void addRect(Rect r);
  // An arc around `center` from `startAngle` to `endAngle` (radians), joined to the current point.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void addEllipseInRect(Rect r);
  void strokePath();
  void fillPath();
  // Makes the current path's area transparent (a fill in the clear blend mode).
  void clearPath();
  void clip();
  void fillRect(Rect r);
  void strokeRect(Rect r);
  void clearRect(Rect r);
  // Text drawn with the current fill colour unless one is given.
  void drawText(const std::string& text, Rect r, const Font& font, TextAlignment alignment,
                const Color* color = nullptr);
  void drawImage(std::shared_ptr<const Image> image, Rect r);

  // The state as drawing reads it.
  const Color& fillColor() const { return state_.back().fill; }
  const Color& strokeColor() const { return state_.back().stroke; }
  double lineWidth() const { return state_.back().lineWidth; }

  const DisplayList& ops() const { return ops_; }
  DisplayList take() { return std::move(ops_); }

 private:
  struct State {
    Color fill = Color::black();
    Color stroke = Color::black();
    double lineWidth = 1;
    LineCap cap = LineCap::Butt;
  };
  void push(DrawOp op) { ops_.push_back(std::move(op)); }
  std::vector<State> state_{State{}};
  DisplayList ops_;
};

}  // namespace plat
