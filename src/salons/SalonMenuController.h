#pragma once
// The organiser menu of the salon details pages, made and shown the one way both pages do it: a drop-down menu in
// its speech bubble under the page's right bar item, holding the menu table of the page's rows. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/ITMoreDropdownMenu.h"
#include "salons/ITsalondropMenuTableViewDelegate.h"

namespace plat {
class View;
}

namespace salons {

struct SalonMenuRows {
  std::vector<std::string> titles;
  // The picture of each row, in the order of the titles.
  std::vector<std::string> images;
  // The rows are reported by their titles rather than their indices.
  bool byTitle = false;
};

// Shows the menu under `anchor`, with `menuDelegate` told of its showing and dismissing and `listener` of the row
// chosen. The page keeps what it returns, to dismiss it once it has acted on the row.
std::shared_ptr<ITMoreDropdownMenu> showSalonMenu(plat::View& anchor, SalonMenuRows rows,
                                                  std::weak_ptr<ITMoreDropdownMenuDelegate> menuDelegate,
                                                  std::weak_ptr<ITsalondropMenuTableViewDelegate> listener);

}  // namespace salons
