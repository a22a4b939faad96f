#pragma once
// The view of the meeting-place picker's callout annotation: the nearby map's callout view, 120 points high and
// standing 100 points above the pin. Main thread only.

#include <memory>
#include <string>

#include "places/ITAnnotationView.h"

class ITmerchantAnnotationView : public ITAnnotationView {
 public:
  ITmerchantAnnotationView(std::shared_ptr<plat::Annotation> annotation, std::string reuseIdentifier)
      : ITAnnotationView(std::move(annotation), std::move(reuseIdentifier), plat::Size{230, 120}, -100) {}
};
