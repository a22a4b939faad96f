#pragma once
// The round table of a salon without a speaker: nine seats around it, filled with the participants in list order,
// seat 0 at the top and the others 40 degrees apart counter-clockwise. A tap on a seat names its user to the
// delegate (nothing for an empty seat). Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseImageView.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/View.h"
#include "salons/RoundSeatTools.h"

class ITRoundTableViewDelegate {
 public:
  virtual ~ITRoundTableViewDelegate() = default;
  virtual void itAppointmentUserClick(const std::string& /*userId*/) {}
};

class ITRoundTableView : public plat::View {
 public:
  static constexpr int kSeats = 9;
  static constexpr int kFirstSeatTag = salons::kFirstSeatTag;
  static constexpr double kSeatSize = salons::kSeatSize;

  explicit ITRoundTableView(const plat::Rect& frame);
  static std::shared_ptr<ITRoundTableView> roundTableView();

  void setupWithinviteinfo(const ITMyInviteInfo& record);
  void setDelegate(std::weak_ptr<ITRoundTableViewDelegate> value) { delegate = std::move(value); }
  void layoutSubviews() override;
  ITBaseImageView* seat(int index) const;

  std::weak_ptr<ITRoundTableViewDelegate> delegate;
  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::ImageView> bj_imageView;

 private:
  salons::Seats seats_;
};
