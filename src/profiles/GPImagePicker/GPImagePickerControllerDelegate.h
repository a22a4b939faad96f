#pragma once
// What the multi-photo picker tells whoever asked for pictures. Every operation is optional: the picker asks
// has...() before it sends one, as it would ask an object whether it responds. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/standins/photos/ImagePickerMedia.h"

class GPImagePickerController;

class GPImagePickerControllerDelegate {
 public:
  virtual ~GPImagePickerControllerDelegate() = default;

  virtual void imagePickerControllerWillFinishPickingMedia(GPImagePickerController& /*picker*/) {}
  virtual bool hasImagePickerControllerWillFinishPickingMedia() const { return false; }
  // The hand-over: one asset's media (single selection) or the ticked assets' in the order of ticking.
  virtual void imagePickerController1(GPImagePickerController& /*picker*/,
                                      const std::vector<plat::ImagePickerMedia>& /*didFinishPickingMediaWithInfo*/) {}
  virtual bool hasImagePickerController1() const { return false; }
  virtual void imagePickerControllerDidCancel1(GPImagePickerController& /*picker*/) {}
  virtual bool hasImagePickerControllerDidCancel1() const { return false; }
  // The grid footer's text for an album under each filter.
  virtual std::string descriptionForNumberOfPhotos(GPImagePickerController& /*picker*/, size_t /*numberOfPhotos*/) {
    return "";
  }
  virtual bool hasDescriptionForNumberOfPhotos() const { return false; }
  virtual std::string descriptionForNumberOfVideos(GPImagePickerController& /*picker*/, size_t /*numberOfVideos*/) {
    return "";
  }
  virtual bool hasDescriptionForNumberOfVideos() const { return false; }
  virtual std::string descriptionForNumberOfPhotosAndVideos(GPImagePickerController& /*picker*/,
                                                            size_t /*numberOfPhotos*/, size_t /*numberOfVideos*/) {
    return "";
  }
  virtual bool hasDescriptionForNumberOfPhotosAndVideos() const { return false; }
  virtual void imagePickerControllerDidSelectedTheMaxNumberOfImages() {}
  virtual bool hasImagePickerControllerDidSelectedTheMaxNumberOfImages() const { return false; }
};
