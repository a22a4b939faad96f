#pragma once
// Recorded animations. The toolkit applies the end state of an animation at once and keeps a record of it (what
// changed, from what to what, how long, starting when); completions run when the clock reaches the animation's end.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace plat {

// A 2-D affine transform [a b; c d] + (tx, ty); scalings keep z at 1.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  static Transform identity() { return {}; }
  static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Transform rotation(double radians);
  bool isIdentity() const { return *this == Transform{}; }
  bool operator==(const Transform&) const = default;
};

using AnimatedValue = std::variant<std::monostate, double, Point, Size, Rect, Color, Transform>;

// Options of a view animation; curve values are exclusive, the rest combine.
enum AnimationOption : uint32_t {
  kAnimationCurveEaseInOut = 0,
  kAnimationLayoutSubviews = 1u << 0,
  kAnimationAllowUserInteraction = 1u << 1,
  kAnimationBeginFromCurrentState = 1u << 2,
  kAnimationRepeat = 1u << 3,
  kAnimationAutoreverse = 1u << 4,
  kAnimationCurveEaseIn = 1u << 16,
  kAnimationCurveEaseOut = 2u << 16,
  kAnimationCurveLinear = 3u << 16,
  kAnimationTransitionFlipFromLeft = 1u << 20,
  kAnimationTransitionFlipFromRight = 2u << 20,
  kAnimationTransitionCurlUp = 3u << 20,
  kAnimationTransitionCurlDown = 4u << 20,
  kAnimationTransitionCrossDissolve = 5u << 20,
  kAnimationTransitionFlipFromTop = 6u << 20,
  kAnimationTransitionFlipFromBottom = 7u << 20,
};
using AnimationOptions = uint32_t;

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut, Default };

// One property of one view changed inside an animation block.
struct ViewAnimation {
  std::string property;  // "frame", "bounds", "center", "alpha", "backgroundColor", "transform"
  AnimatedValue from, to;
  Duration duration{}, delay{};
  AnimationOptions options = 0;
  TimePoint start{};  // when the block ran; the change shows from start + delay to start + delay + duration
  TimePoint end() const { return start + delay + duration; }
};

enum class TransitionType { Fade, Push, MoveIn, Reveal, ViewTransition };
enum class TransitionSubtype { None, FromRight, FromLeft, FromTop, FromBottom };

// An animation added to a layer: a basic or key-frame animation of a key path, or a transition.
struct LayerAnimation {
  enum class Kind { Basic, Keyframe, Transition };
  Kind kind = Kind::Basic;
  std::string keyPath;  // "transform", "opacity", ...; empty for transitions
  Duration duration{};
  std::vector<AnimatedValue> values;  // basic: {from, to}; key-frame: the values
  std::vector<double> keyTimes;       // key-frame only, 0..1
  std::vector<TimingFunction> timingFunctions;
  TransitionType type = TransitionType::Fade;  // transitions only
  TransitionSubtype subtype = TransitionSubtype::None;
  AnimationOptions viewTransitionOptions = 0;  // ViewTransition: the view transition's options
  std::string key;
  TimePoint start{};  // set when added
  TimePoint end() const { return start + duration; }

  static LayerAnimation transition(TransitionType type, TransitionSubtype subtype, Duration duration) {
    LayerAnimation a;
    a.kind = Kind::Transition;
    a.type = type;
    a.subtype = subtype;
    a.duration = duration;
    return a;
  }
};

}  // namespace plat
