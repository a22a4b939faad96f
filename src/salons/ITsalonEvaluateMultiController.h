#pragma once
// The speaker's evaluation of a salon's participants: the participants, searchable and paged, each with its own
// evaluate button, and a choosing mode in which several open ones are rated at once; one score from a five-star
// pop-up is saved as one user evaluation naming every rated participant. Rated rows come back closed on the next
// load. Main thread only.

#include <memory>
#include <string>

#include "appointments/MultiEvaluateController.h"
#include "core/ITRateView.h"

namespace plat {
class Label;
}  // namespace plat

class ITsalonEvaluateMultiController : public appointments::MultiEvaluateController, public ITRateViewDelegate {
 public:
  // A rating of 0 to 5 stars as the score shown and sent, 0 to 100 without decimals.
  static std::string scoreText(float stars);

  void setInviteId(std::string id) { inviteId = std::move(id); }

  void viewDidLoad() override;
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void rateViewDidUpdateRating(ITRateView& rateView, float rating) override;

  // Opens the score pop-up for one id or several joined by ";".
  void evaluateWithIds(const std::string& ids) override;
  void confirmTheRatingSender();
  void cancelTheScoreSender();

  std::string userId;
  std::shared_ptr<plat::Label> rateViewLabel;
  std::shared_ptr<plat::View> commentTaView, commentVitasView;
  std::shared_ptr<plat::Label> commentScoresLabel;

 protected:
  core::ListPager<ITinviteApplyforResponse>::Task peopleRequest(const std::string& keyword, int page) const override;

 private:
  void buildRatingPanel();
};
