#include "core/UIViewLinkmanTouch.h"

void UIViewLinkmanTouch::touchesBegan(const plat::Touches& touches) {
  plat::View::touchesBegan(touches);
  setBackgroundColor(plat::Color::rgb(227, 227, 227));
}

void UIViewLinkmanTouch::touchesEnded(const plat::Touches& touches) {
  plat::View::touchesEnded(touches);
  setBackgroundColor(plat::Color::whiteColor());
}

void UIViewLinkmanTouch::touchesCancelled(const plat::Touches& touches) {
  plat::View::touchesCancelled(touches);
  setBackgroundColor(plat::Color::whiteColor());
}
