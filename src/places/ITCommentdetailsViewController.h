#pragma once
// One evaluation: its author and day, the overall score and the three dimension scores of its kind (a venue's
// service, environment and traffic, or a person's attitude, punctuality and content), and its text. Filled once
// from the record its opener hands in; makes no request. Main thread only.

#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "invitations/ITCommentModel.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITCommentdetailsViewController : public ITBaseViewController {
 public:
  ITCommentdetailsViewController();
  void viewDidLoad() override;
  void setupData(const ITCommentModel& comment);

  ITCommentModel model;
  std::string type;

  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName, time;
  std::shared_ptr<plat::Label> synthesizelabel;
  std::shared_ptr<plat::View> synthesizeScore;
  std::shared_ptr<plat::Label> mannerOrserveLabel;
  std::shared_ptr<plat::View> mannerOrserveView;
  std::shared_ptr<plat::Label> punctualityOrenvironmentLabel;
  std::shared_ptr<plat::View> punctualityOrenvironmentView;
  std::shared_ptr<plat::Label> trafficOrcontentLabel;
  std::shared_ptr<plat::View> trafficOrcontentVIew;
  std::shared_ptr<plat::Label> contentLabel;
};
