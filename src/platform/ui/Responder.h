#pragma once
// The responder chain: touches travel from the touched view to its controller, its superview and so on up to the
// window, until a responder handles them; one responder at a time is first (the text input with the keyboard).
// Main thread only.

#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/Geometry.h"

namespace plat {

class View;
class Window;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen. Locations are kept in window coordinates.
struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Point windowLocation;
  Point previousWindowLocation;
  int tapCount = 1;
  TimePoint timestamp{};
  Window* window = nullptr;
  View* view = nullptr;  // the view the touch began in
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
};

using Touches = std::vector<Touch>;

class Responder {
 public:
  virtual ~Responder() = default;

  // The next responder of the chain, or null at its end.
  virtual Responder* nextResponder() const { return nullptr; }

  // Touches that reach a responder that does not handle them go on to the next responder.
  virtual void touchesBegan(const Touches& touches);
  virtual void touchesMoved(const Touches& touches);
  virtual void touchesEnded(const Touches& touches);
  virtual void touchesCancelled(const Touches& touches);

  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool becomeFirstResponder() { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  virtual bool resignFirstResponder() { return true; }
  virtual bool isFirstResponder() const { return false; }
};

}  // namespace plat
