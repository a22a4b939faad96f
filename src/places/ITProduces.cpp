/*
 * Lists each product field under its wire name in a table built once on first use. The key
 * "productImag" is used exactly as it stands, so renaming it would stop that field from mapping.
 */
#include "places/ITProduces.h"

#include "net/ITModelTable.h"

const ITModelTable& ITProduces::table() {
  using T = ITProduces;
  static const auto table =
      ITModelTable::of<T>(field("sellerId", &T::sellerId), field("productName", &T::productName),
                          field("originalPrice", &T::originalPrice), field("presentPrice", &T::presentPrice),
                          field("productImag", &T::productImag), field("productImageName", &T::productImageName),
                          field("comment", &T::comment), field("sort", &T::sort), field("id", &T::productID));
  return table;
}
