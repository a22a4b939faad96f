#pragma once
// One album thumbnail: the photo's picture (the device's own for a local photo, else the server's 300 x 300 copy),
// filling its square, with the tick of the delete selection in its lower right corner; a tap goes to its delegate
// with its place (row: the column, section: the table row). Main thread only.

#include <memory>

#include "platform/ui/ImageView.h"
#include "platform/ui/TableViewCell.h"
#include "profiles/ITUserPhotos.h"

class ITUserPhotoView;

class IITUserPhotoViewDelegate {
 public:
  virtual ~IITUserPhotoViewDelegate() = default;
  virtual void itUserPhotoViewDelegateChilckImageView(ITUserPhotoView& imageView, plat::IndexPath indexPath) = 0;
};

class ITUserPhotoView : public plat::ImageView {
 public:
  ITUserPhotoView();

  const ITUserPhotos& model() const { return model_; }
  void setModel(const ITUserPhotos& model);

  plat::IndexPath indexPath;
  std::weak_ptr<IITUserPhotoViewDelegate> delegate;
  std::shared_ptr<plat::ImageView> selectImageView;  // the tick

  void layoutSubviews() override;

 private:
  ITUserPhotos model_;
  bool built_ = false;
  void build();
};
