#pragma once
// The look of a view's layer: corner radius, border, clipping, shadow, transform, and the animations added to it.
// Each view owns one; main thread only.

#include <deque>
#include <string>
#include <vector>

#include "platform/ui/Animation.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;

class Layer {
 public:
  explicit Layer(View& view) : view_(view) {}
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  View& view() const { return view_; }

  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double r) { cornerRadius_ = r; }
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double w) { borderWidth_ = w; }
  Color borderColor() const { return borderColor_; }
  void setBorderColor(Color c) { borderColor_ = std::move(c); }
  // The same flag as the view's clipsToBounds.
  bool masksToBounds() const;
  void setMasksToBounds(bool clip);

  // The same transform as the view's.
  Transform transform() const;
  void setTransform(Transform t);

  // Records the animation (start = now); the model values are not changed by it.
  void addAnimation(LayerAnimation animation, std::string key = "");
  void removeAnimation(const std::string& key);
  void removeAllAnimations();
  // Recent animations, oldest first; those that ended long ago are dropped as new ones arrive.
  const std::deque<LayerAnimation>& animations() const { return animations_; }
  // Animations whose end the clock has not reached.
  std::vector<LayerAnimation> runningAnimations() const;

 private:
  View& view_;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::black();
  std::deque<LayerAnimation> animations_;
};

}  // namespace plat
