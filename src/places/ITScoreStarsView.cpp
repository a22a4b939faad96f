/*
 * Swaps a container's contents for an ITgradedView of a score and renames the view's parts after
 * the container.
 */
#include "places/ITScoreStarsView.h"

#include <vector>

#include "appointments/ITgradedView.h"
#include "net/TextChecks.h"
#include "platform/ui/View.h"

void ITScoreStarsView::fill(plat::View& container, const std::string& score, bool emptyAsZero, bool alignRight) {
  // Clearing first means a blank score with emptyAsZero false leaves the container empty rather
  // than showing an earlier score.
  container.removeAllSubviews();
  const bool blank = net::isBlankText(score);
  if (blank && !emptyAsZero) return;
  auto grade = ITgradedView::gradeView(blank ? std::string("0") : score, true);
  // When no graded view comes back, the container stays empty.
  if (!grade) return;
  grade->setIdentifier(container.identifier() + "Grade");
  for (const auto& part : grade->subviews()) {
    // The part named gradeLabel becomes <container>Score and every other part <container>Stars;
    // container shopSellerScore gives shopSellerScoreScore and shopSellerScoreStars.
    part->setIdentifier(container.identifier() + (part->identifier() == "gradeLabel" ? "Score" : "Stars"));
  }
  auto frame = grade->frame();
  if (alignRight) frame.origin.x = container.bounds().width() - frame.width();
  grade->setFrame(frame);
  container.addSubview(grade);
}
