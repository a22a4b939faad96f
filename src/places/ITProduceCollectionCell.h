#pragma once
// One product of the merchant page's carousel: picture, name, the struck-through list price and the invitation
// price with its amount in red. A tap on the picture tells the delegate which product it was. Main thread only.

#include <memory>
#include <string>

#include "places/ITProduces.h"
#include "platform/ui/View.h"

class ITBaseLabel;

namespace plat {
class ImageView;
class Label;
}  // namespace plat

class ITProduceCollectionCellDelegate {
 public:
  virtual ~ITProduceCollectionCellDelegate() = default;
  virtual void productImageClick(int index) = 0;
};

class ITProduceCollectionCell : public plat::View {
 public:
  static constexpr double kWidth = 120;
  static constexpr double kHeight = 150;

  ITProduceCollectionCell();
  void setModels(const ITProduces& model);
  void tap();

  ITProduces models;
  int indexPath = 0;
  std::weak_ptr<ITProduceCollectionCellDelegate> delegate;
  std::shared_ptr<plat::ImageView> productImage;
  std::shared_ptr<plat::Label> productName;
  std::shared_ptr<plat::Label> newprice;
  std::shared_ptr<ITBaseLabel> oldprice;
};
