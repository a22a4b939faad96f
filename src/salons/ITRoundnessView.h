#pragma once
// The round table of a speaker salon: ten attendee seats around it and, at its head, the speaker with the winning
// price. A tap on a seat or on the speaker names that user to the delegate. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITBaseImageView.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "salons/RoundSeatTools.h"

class ITRoundnessViewDelegate {
 public:
  virtual ~ITRoundnessViewDelegate() = default;
  // The user of the tapped seat or the speaker; nothing for an empty seat or before any bid.
  virtual void itAppointmentUserClick(const std::optional<std::string>& userId) = 0;
};

class ITRoundnessView : public plat::View {
 public:
  static constexpr int kSeats = 10;
  static constexpr int kFirstSeatTag = salons::kFirstSeatTag;
  static constexpr double kSeatSize = salons::kSeatSize;

  explicit ITRoundnessView(const plat::Rect& frame);
  static std::shared_ptr<ITRoundnessView> roundnessView();

  void setupWithinviteinfo(const ITMyInviteInfo& record);
  void layoutSubviews() override;
  // The seat of the tag, for the page's tests and the layout.
  ITBaseImageView* seat(int index) const;

  std::weak_ptr<ITRoundnessViewDelegate> delegate;
  std::shared_ptr<plat::View> contentView;
  std::shared_ptr<plat::ImageView> bj_imageView;
  std::shared_ptr<plat::View> keynotespeakerView;
  std::shared_ptr<ITBaseImageView> keynotespeakerImageView;
  std::shared_ptr<plat::View> keynotespeakerContentView;
  std::shared_ptr<plat::Label> keynotespeakerNameLabel;
  std::shared_ptr<plat::View> keynotespeakerPriceView;
  // The seat holder's user id; empty while nobody has bid.
  std::string keynotespeaker;

 private:
  void tapped(const std::string& userId);
  salons::Seats seats_;
};
