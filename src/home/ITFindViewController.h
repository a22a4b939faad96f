#pragma once
// The find page ("发现") the hub makes once and holds: the friend circle (the invitations open for applying around
// the phone, in the chosen city) and the star publishers. The see-people and nearby entries belong to the page but
// stay hidden. Each tap makes a new list page. Main thread only.

#include <memory>

#include "core/ITBaseViewController.h"
#include "core/UIViewLinkmanTouch.h"

namespace plat {
class View;
}  // namespace plat

class ITFindViewController : public ITBaseViewController {
 public:
  ITFindViewController();
  void viewDidLoad() override;

  void setup();
  void setupGestureRecognizer();
  void friendGestureRecognizer();
  void celebrityViewGestureRecognizer();
  void imagineViewGestureRecognizer();
  void nearbyViewGestureRecognizer();

  std::shared_ptr<UIViewLinkmanTouch> friendView;
  std::shared_ptr<UIViewLinkmanTouch> celebrityView;
  std::shared_ptr<UIViewLinkmanTouch> imagineVIew;
  std::shared_ptr<UIViewLinkmanTouch> nearbyView;
  std::shared_ptr<plat::View> WouldliketoseepeopleLine;
  double layoutWouldliketoseepeopleConstraint = 1;

 private:
  void buildEntries();
};
