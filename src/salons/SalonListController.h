#pragma once
// What the two lists of salon rows share (the speaker salons of a city and my salons): a keyword field above the list
// that searches the salons' themes, with a dimming cover while it is edited, twenty salons a page with the salon
// placeholder (which says that a search found nothing), the keyword of the last refresh kept for the next pages, one
// refresh at a time, the rows' own heights, and a tap that opens the salon's details page (the speaker page when it
// has an auction). A page gives its title, the place of its field, the request of one page and its rows. Main thread
// only.

#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITMyInviteInfo.h"
#include "platform/ui/TextField.h"
#include "salons/ITSalonRefreshTools.h"
#include "salons/ITSalonResponse.h"

namespace plat {
class Button;
}  // namespace plat

namespace salons {

// The salon lists' placeholder ("pro_icon_salon", "tips_contentList_salon_emtpy"), laid over the list at its size.
std::shared_ptr<ITEmptyAndErrorView> addSalonPlaceholder(ITBaseMJTableView& list);

class SalonListController : public ITBaseViewController,
                            public ITBaseTableViewDelegate,
                            public ITSearchBarDeletage,
                            public plat::TextFieldDelegate {
 public:
  // Salons a page, on refresh and on load-more alike.
  static constexpr int kPageSize = 20;

  void viewDidLoad() override;

  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void didBeginEditing(plat::TextField& field) override;
  void didEndEditing(plat::TextField& field) override;

  std::string searchBarStr;
  std::shared_ptr<ITSearchBar> searchBarText;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<plat::Button> cover;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITSalonResponse>> pager;

 protected:
  // The keyword field lies in the bar above the list, `fieldLeft` points from its left edge and `fieldRight` from its
  // right one.
  SalonListController(const std::string& title, double fieldLeft, double fieldRight);

  // The blocking request of one page with the keyword of the last refresh; it holds copies, never the page.
  virtual core::ListPager<ITSalonResponse>::Task pageRequest(const std::string& keyword, int page) = 0;
  // The page's own views and values, after the list's and before its first refresh.
  virtual void setupPage() {}
  // After each reply was shown.
  virtual void followReply(const ITSalonResponse& /*reply*/, core::PageLoad /*load*/) {}
  // Starts the list's refresh now, or after the reply on its way.
  void refresh();
  // Pushes the salon's details page.
  void open(const ITMyInviteInfo& record);

  // The height of the bar that holds the keyword field.
  static constexpr double kBarHeight = 44;

 private:
  double fieldLeft_, fieldRight_;
  ITSalonRefreshTools refresher_;
};

}  // namespace salons
