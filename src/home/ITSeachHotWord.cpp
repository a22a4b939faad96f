#include "home/ITSeachHotWord.h"

#include "net/ITModelTable.h"

// Maps the wire keys to the fields. The static table is built on the first call and shared after
// that.
const ITModelTable& ITSeachHotWord::table() {
  using T = ITSeachHotWord;
  static const auto table = ITModelTable::of<T>(field("id", &T::hotWordId), field("name", &T::name),
                                                field("num", &T::num), field("tagNum", &T::tagNum));
  return table;
}
