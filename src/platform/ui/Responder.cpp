/*
 * Converts a touch's window-coordinate points into a given view's coordinates, and gives the base
 * touch handlers, which pass each event unchanged to the next responder so that an event no
 * override consumes travels up the chain.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/View.h"

namespace plat {

Point Touch::locationInView(const View* v) const {
  // With no view, the stored window location is returned as it is.
  if (!v) return windowLocation;
  return v->convertFromWindow(windowLocation);
}

Point Touch::previousLocationInView(const View* v) const {
  if (!v) return previousWindowLocation;
  return v->convertFromWindow(previousWindowLocation);
}

void Responder::touchesBegan(const Touches& touches) {
  if (auto* next = nextResponder()) next->touchesBegan(touches);
}
void Responder::touchesMoved(const Touches& touches) {
  if (auto* next = nextResponder()) next->touchesMoved(touches);
}
void Responder::touchesEnded(const Touches& touches) {
  if (auto* next = nextResponder()) next->touchesEnded(touches);
}
void Responder::touchesCancelled(const Touches& touches) {
  if (auto* next = nextResponder()) next->touchesCancelled(touches);
}

}  // namespace plat
