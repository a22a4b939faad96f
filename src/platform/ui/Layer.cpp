/*
 * Layer forwards clipping and the transform to its view, so each has a single stored value. It
 * also keeps a bounded list of animations, each stamped with the clock's time when it was added.
 */
#include "platform/ui/Layer.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Application.h"
#include "platform/ui/View.h"

namespace plat {

namespace {
constexpr size_t kAnimationHistory = 16;
}

Transform Transform::rotation(double radians) {
  double c = std::cos(radians), s = std::sin(radians);
  // A pure rotation: at pi/2, c is 0 and s is 1, giving {0, 1, -1, 0, 0, 0}.
  return {c, s, -s, c, 0, 0};
}

bool Layer::masksToBounds() const { return view_.clipsToBounds(); }
void Layer::setMasksToBounds(bool clip) { view_.setClipsToBounds(clip); }

Transform Layer::transform() const { return view_.transform(); }
void Layer::setTransform(Transform t) { view_.setTransform(t); }

void Layer::addAnimation(LayerAnimation animation, std::string key) {
  animation.key = std::move(key);
  animation.start = Application::current().clock().now();
  // A keyed animation replaces an earlier one with the same key; unkeyed ones accumulate.
  if (!animation.key.empty()) removeAnimation(animation.key);
  // After the push, the deque is trimmed from the front down to the 16 newest.
  animations_.push_back(std::move(animation));
  while (animations_.size() > kAnimationHistory) animations_.pop_front();
}

void Layer::removeAnimation(const std::string& key) {
  std::erase_if(animations_, [&](const LayerAnimation& a) { return a.key == key; });
}

void Layer::removeAllAnimations() { animations_.clear(); }

std::vector<LayerAnimation> Layer::runningAnimations() const {
  std::vector<LayerAnimation> out;
  TimePoint now = Application::current().clock().now();
  for (const auto& a : animations_) {
    // An animation counts as running until its end time has passed.
    if (a.end() > now) out.push_back(a);
  }
  return out;
}

}  // namespace plat
