/*
 * Maps the wire keys id, image and type onto the photo fields; the client-only flags stay
 * unmapped.
 */
#include "profiles/ITUserPhotos.h"

#include "net/ITModelTable.h"

const ITModelTable& ITUserPhotos::table() {
  using T = ITUserPhotos;
  static const auto table =
      ITModelTable::of<T>(field("id", &T::photoId), field("image", &T::image), field("type", &T::type));
  return table;
}
