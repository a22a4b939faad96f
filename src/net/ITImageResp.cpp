/*
 * Field table of the upload reply, built once on first use, mapping "id", "newName" and "oldName"
 * onto the image fields.
 */
#include "net/ITImageResp.h"

#include "net/ITModelTable.h"

const ITModelTable& ITImageResp::table() {
  using T = ITImageResp;
  static const auto table = ITModelTable::of<T>(field("id", &T::imageId), field("newName", &T::imageNewName),
                                                field("oldName", &T::imageOldName), field("size", &T::size));
  return table;
}
