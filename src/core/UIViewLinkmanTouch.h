#pragma once
// A view that greys while it is touched (the list footers are made of it); the touches still go on as usual.
// Main thread only.

#include "platform/ui/View.h"

class UIViewLinkmanTouch : public plat::View {
 public:
  using plat::View::View;

  void touchesBegan(const plat::Touches& touches) override;
  void touchesEnded(const plat::Touches& touches) override;
  void touchesCancelled(const plat::Touches& touches) override;
};
