/*
 * Records drawing calls as DrawOp entries in a display list while keeping a stack of graphics
 * state. Setters update the top state and also append an op, so the list replays the same state
 * changes. Painting ops copy the current colour, width and cap into themselves, so a reader can
 * interpret each one without replaying the state.
 */
#include "platform/ui/GraphicsContext.h"

namespace plat {

namespace {
DrawOp op(DrawOp::Kind kind) {
  // Every field starts at a neutral default; callers fill only the fields their kind uses.
  return DrawOp{kind, {}, {}, {}, 0, LineCap::Butt, {}, {}, TextAlignment::Left, {}, 0, 0, false};
}
}  // namespace

void GraphicsContext::saveState() {
  // The stack always holds at least one state, so back() is valid here and in every getter.
  state_.push_back(state_.back());
  push(op(DrawOp::Kind::SaveState));
}

void GraphicsContext::restoreState() {
  // The base state is never popped, yet a RestoreState op is recorded even for an unbalanced call.
  if (state_.size() > 1) state_.pop_back();
  push(op(DrawOp::Kind::RestoreState));
}

void GraphicsContext::setFillColor(const Color& c) {
  state_.back().fill = c;
  auto o = op(DrawOp::Kind::SetFillColor);
  o.color = c;
  push(std::move(o));
}

void GraphicsContext::setStrokeColor(const Color& c) {
  state_.back().stroke = c;
  auto o = op(DrawOp::Kind::SetStrokeColor);
  o.color = c;
  push(std::move(o));
}

void GraphicsContext::setLineWidth(double w) {
  state_.back().lineWidth = w;
  auto o = op(DrawOp::Kind::SetLineWidth);
  o.value = w;
  push(std::move(o));
}

void GraphicsContext::setLineCap(LineCap cap) {
  state_.back().cap = cap;
  auto o = op(DrawOp::Kind::SetLineCap);
  o.lineCap = cap;
  push(std::move(o));
}

void GraphicsContext::moveTo(Point p) {
  auto o = op(DrawOp::Kind::MoveTo);
  o.point = p;
  push(std::move(o));
}

void GraphicsContext::addLineTo(Point p) {
  auto o = op(DrawOp::Kind::AddLineTo);
  o.point = p;
  push(std::move(o));
}

void GraphicsContext::closePath() { push(op(DrawOp::Kind::ClosePath)); }

void GraphicsContext::addRect(Rect r) {
  auto o = op(DrawOp::Kind::AddRect);
  o.rect = r;
  push(std::move(o));
}

void GraphicsContext::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  auto o = op(DrawOp::Kind::AddArc);
  o.point = center;
  o.value = radius;
  o.startAngle = startAngle;
  o.endAngle = endAngle;
  o.clockwise = clockwise;
  push(std::move(o));
}

void GraphicsContext::addEllipseInRect(Rect r) {
  auto o = op(DrawOp::Kind::AddEllipse);
  o.rect = r;
  push(std::move(o));
}

void GraphicsContext::clearPath() { push(op(DrawOp::Kind::ClearPath)); }

void GraphicsContext::strokePath() {
  auto o = op(DrawOp::Kind::StrokePath);
  // The stroke carries its colour, width and cap from the state at the moment of stroking.
  o.color = strokeColor();
  o.value = lineWidth();
  o.lineCap = state_.back().cap;
  push(std::move(o));
}

void GraphicsContext::fillPath() {
  auto o = op(DrawOp::Kind::FillPath);
  o.color = fillColor();
  push(std::move(o));
}

void GraphicsContext::clip() { push(op(DrawOp::Kind::ClipToPath)); }

void GraphicsContext::fillRect(Rect r) {
  auto o = op(DrawOp::Kind::FillRect);
  o.rect = r;
  o.color = fillColor();
  push(std::move(o));
}

void GraphicsContext::strokeRect(Rect r) {
  auto o = op(DrawOp::Kind::StrokeRect);
  o.rect = r;
  o.color = strokeColor();
  o.value = lineWidth();
  // Records colour and width but not the line cap.
  push(std::move(o));
}

void GraphicsContext::clearRect(Rect r) {
  auto o = op(DrawOp::Kind::ClearRect);
  o.rect = r;
  push(std::move(o));
}

void GraphicsContext::drawText(const std::string& text, Rect r, const Font& font, TextAlignment alignment,
                               const Color* color) {
  auto o = op(DrawOp::Kind::DrawText);
  o.text = text;
  o.rect = r;
  o.font = font;
  o.alignment = alignment;
  // An explicit colour overrides the fill colour for this text only, leaving the state unchanged.
  o.color = color ? *color : fillColor();
  push(std::move(o));
}

void GraphicsContext::drawImage(std::shared_ptr<const Image> image, Rect r) {
  auto o = op(DrawOp::Kind::DrawImage);
  o.image = std::move(image);
  o.rect = r;
  push(std::move(o));
}

}  // namespace plat
