#pragma once
// What the rows of the evaluation lists share: the evaluator's portrait and name, the stars of the score and the
// day. Main thread only.

#include <memory>

#include "invitations/ITCommentModel.h"
#include "platform/ui/TableViewCell.h"

namespace plat {
class ImageView;
class Label;
}  // namespace plat

namespace appointments {

class CommentCell : public plat::TableViewCell {
 public:
  // scoreTop: where the stars stand under the name.
  CommentCell(const char* reuseIdentifier, double height, double scoreTop);
  void setModel(const ITCommentModel& comment);

  std::shared_ptr<plat::ImageView> userImageView;
  std::shared_ptr<plat::Label> userNameLbl, timeLbl;
  std::shared_ptr<plat::View> scroeView;
};

}  // namespace appointments
