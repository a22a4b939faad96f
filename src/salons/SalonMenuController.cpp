/*
 * Builds a dropdown menu, sets its delegate, and fills a menu table controller with the caller's
 * titles and images. It then shows the menu under the anchor and returns it for later dismissal.
 * The rows are taken by value and moved, so the caller's copy is not touched.
 */
#include "salons/SalonMenuController.h"

#include "platform/ui/View.h"
#include "salons/ITsalondropMenuTableViewController.h"
#include "salons/ITsalondropMenuTableViewDelegate.h"

namespace salons {

std::shared_ptr<ITMoreDropdownMenu> showSalonMenu(plat::View& anchor, SalonMenuRows rows,
                                                  std::weak_ptr<ITMoreDropdownMenuDelegate> menuDelegate,
                                                  std::weak_ptr<ITsalondropMenuTableViewDelegate> listener) {
  auto menu = ITMoreDropdownMenu::menu();
  menu->delegate = std::move(menuDelegate);
  auto content = std::make_shared<ITsalondropMenuTableViewController>();
  content->listArray = std::move(rows.titles);
  content->listImagesArray = std::move(rows.images);
  content->delegate = std::move(listener);
  // With byTitle set, the table reports a row by its title instead of its index.
  content->theCluestoCharacters = rows.byTitle;
  content->view()->setBackgroundColor(plat::Color::clear());
  menu->setContentController(content);
  menu->showFrom(anchor);
  return menu;
}

}  // namespace salons
