/*
 * Supplies the shared salon list with its page requests and its rows: each page asks the server
 * for the user's salon invitations by keyword, and each row is a salon cell.
 */
#include "salons/ITMySalonViewController.h"

#include "appointments/ITkeepanappointmentDetailsService.h"
#include "core/ITCommonUtil.h"
#include "salons/ITsalonTableViewCell.h"

ITMySalonViewController::ITMySalonViewController() : salons::SalonListController("我的沙龙", 8, 8) {}

core::ListPager<ITSalonResponse>::Task ITMySalonViewController::pageRequest(const std::string& keyword, int page) {
  // The user id is read once, when the task is built, not when it runs.
  return [userId = ITCommonUtil::getUserId(), keyword, page] {
    return ITkeepanappointmentDetailsService::getMySalonInviteWithuserId(userId, keyword, kPageSize, page);
  };
}

std::shared_ptr<plat::TableViewCell> ITMySalonViewController::cellForRowAtIndexPath(ITBaseTableView& table,
                                                                                    plat::IndexPath path) {
  return ITsalonTableViewCell::cellWithTableView(table, path);
}
