#pragma once
// What the publisher's own invitations and the attendee's own appointments share: a searchable, paged list of the
// user's invitation records, each row with theme, place, start time, photos and a state area (an action button for
// signing in or evaluating, else the state's text), a row remembered while a page it opened may change its record,
// and swipe-delete of closed rows that removes a row only once the server accepted. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "core/ITListPager.h"
#include "core/ITSearchBar.h"
#include "invitations/ITInviteVocabulary.h"
#include "invitations/ITMyInviteInfoResp.h"
#include "invitations/ITOwnInviteCellDelegate.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"

namespace plat {
class Button;
class ImageView;
class Label;
}  // namespace plat

class ITOwnInviteCell;

class ITOwnInviteCell : public plat::TableViewCell {
 public:
  static constexpr double kImagesHeight = 70;

  // withPublisher: a head with the publisher's portrait, name, sex and badges (the attendee's list).
  ITOwnInviteCell(const char* reuseIdentifier, ITStatusView statusView, bool withPublisher);
  void setModels(ITMyInviteInfoRef model);
  double height() const { return height_; }

  ITMyInviteInfoRef models;
  plat::IndexPath indexPath{};
  std::weak_ptr<ITOwnInviteCellDelegate> delegate;

  std::shared_ptr<plat::ImageView> userImageView, userSexImageView;
  std::shared_ptr<plat::Label> userNameLbl;
  std::shared_ptr<plat::View> userCertificationView;
  std::shared_ptr<plat::Label> varudazThemeLbl, addressLbl, starTimeLbl, surplusTimeLbl, textViewLabel, statusLbl;
  std::shared_ptr<plat::Button> statusBtn;
  std::shared_ptr<plat::View> showView, imagesView;

 private:
  void setState();
  ITStatusView statusView_;
  bool withPublisher_;
  double height_ = 0;
};

class ITOwnInviteListController : public ITBaseViewController,
                                  public ITBaseTableViewDelegate,
                                  public ITSearchBarDeletage,
                                  public ITOwnInviteCellDelegate,
                                  public plat::TextFieldDelegate {
 public:
  static constexpr int kPageSize = 20;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  std::shared_ptr<plat::TableViewCell> cellForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  double heightForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool hasHeightForRowAtIndexPath() const override { return true; }
  void didSelectRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  bool canEditRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  plat::TableViewCellEditingStyle editingStyleForRowAtIndexPath(ITBaseTableView& table, plat::IndexPath path) override;
  void commitEditingStyle(ITBaseTableView& table, plat::TableViewCellEditingStyle style, plat::IndexPath path) override;
  void searchButtonClicked(ITSearchBar& searchBar) override;
  void searchBarTextChangeAction(ITSearchBar& searchBar) override;
  bool shouldReturn(plat::TextField& field) override;
  void ownInviteCellAction(ITOwnInviteCell& cell, const std::string& status) override;

  // The search by the current keyword (retry: the error view's retry, with the loading indicator).
  void searchLoadData(bool retry);

  std::string userId;
  std::shared_ptr<plat::View> searchView;
  std::shared_ptr<ITSearchBar> searchBar;
  std::shared_ptr<ITBaseMJTableView> tableView;
  std::shared_ptr<ITEmptyAndErrorView> emptyAndErrorView;
  std::shared_ptr<core::ListPager<ITMyInviteInfoResp, ITMyInviteInfoRef>> pager;

 protected:
  struct Look {
    ITStatusView statusView;
    const char* emptyImage;
    const char* emptyKey;
  };
  explicit ITOwnInviteListController(Look look);

  // The blocking request of one page of this list; it runs in the background, so it reads nothing of the page.
  virtual ITMyInviteInfoResp fetch(const std::string& owner, const std::string& keyword, int page) const = 0;
  virtual std::shared_ptr<ITOwnInviteCell> dequeueCell(ITBaseTableView& table) = 0;
  // The page a row tap opens.
  virtual std::shared_ptr<plat::ViewController> pageForRecord(ITMyInviteInfoRef record) = 0;

 private:
  ITMyInviteInfoRef recordAt(plat::IndexPath path) const;
  void push(std::shared_ptr<plat::ViewController> page, plat::IndexPath path);

  Look look_;
  std::optional<plat::IndexPath> cellIndexPath_;
};
