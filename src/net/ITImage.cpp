/*
 * Field table of the picture record, built once on first use; the reply key "id" fills ids.
 */
#include "net/ITImage.h"

#include "net/ITModelTable.h"

const ITModelTable& ITImage::table() {
  using T = ITImage;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::ids), field("parentId", &T::parentId), field("imageId", &T::imageId),
                          field("imageName", &T::imageName), field("type", &T::type));
  return table;
}
