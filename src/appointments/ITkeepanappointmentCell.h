#pragma once
// One row of the attendable list: the publisher (portrait, name, sex, certification badges, grade badge), the
// theme on as many lines as it needs, the place, the time, the message count, the distance and the pictures. Its
// height follows the theme and the pictures. Main thread only.

#include <memory>
#include <string>

#include "appointments/ITkeepanappointment.h"
#include "platform/ui/TableView.h"

class ITBaseTableView;

namespace plat {
class Button;
class Image;
class ImageView;
class Label;
}  // namespace plat

class ITkeepanappointmentCell : public plat::TableViewCell {
 public:
  static constexpr const char* kReuseIdentifier = "ITkeepanappointmentCell";
  // The row without theme text and pictures.
  static constexpr double kBaseHeight = 120;

  ITkeepanappointmentCell();
  static std::shared_ptr<ITkeepanappointmentCell> cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path);
  // One of the row's grey counters (messages, applicants, distance): shown, never tapped. The hub's search rows
  // lay out the same counters.
  static std::shared_ptr<plat::Button> infoButton(const char* identifier);
  // Shows the distance of an invitation's place on its counter; an open place ("你来定") or an unknown distance
  // shows none rather than a made-up "0米".
  static void showDistance(plat::Button& counter, const std::string& sellerAddress, const std::string& metres);
  // The place and the start of an invitation as its row shows them: "你来定" for what the publisher left to the
  // invitee. The hub's search rows show them the same way.
  static std::string placeText(const std::string& sellerAddress);
  static std::string timeText(const std::string& startTime);
  void setModels(const ITkeepanappointment& model);
  // The icon of a user's sex, for "男" and "女" only.
  static std::shared_ptr<const plat::Image> sexIcon(const ITUser& user);
  // The badge of a publisher's grade; none for a negative score.
  void gradeView(int score);
  double height() const { return height_; }

  ITkeepanappointment models;
  std::shared_ptr<plat::View> headView;
  std::shared_ptr<plat::ImageView> userImage;
  std::shared_ptr<plat::Label> userName;
  std::shared_ptr<plat::ImageView> genderView;
  std::shared_ptr<plat::View> userAuthControl;
  std::shared_ptr<plat::Label> middleLabel;
  std::shared_ptr<plat::Button> grogshopName, datebtn, comment, distance;
  std::shared_ptr<plat::ImageView> imageViews;
  std::shared_ptr<plat::View> imagesView;
  double imagesViewLayoutConstraint = 0;

 private:
  void reset();
  double height_ = kBaseHeight;
};
