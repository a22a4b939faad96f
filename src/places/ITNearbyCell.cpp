/*
 * Builds the reusable table row for one invitation entry: portrait, sex icon, name, address,
 * status label, distance and star score, laid out against the screen width when the cell is
 * created. cellWithTableView switches the table to single-line separators, dequeues or creates a
 * cell, and fills it from the entry the table holds at the path. prepareForReuse clears the stars
 * before setModel draws new ones. Entries without a sellerId show the person's region and hide the
 * status label; the others show the place's full address.
 */
#include "places/ITNearbyCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Rect;

ITNearbyCell::ITNearbyCell() : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  // Widths are computed once from the current screen size; a reused cell keeps them.
  const double W = plat::Screen::current().size().width;
  cellImage = plat::makeView<plat::ImageView>("cellImage", Rect(10, 10, 60, 60));
  genderView = plat::makeView<plat::Button>("genderView", Rect(76, 12, 16, 16));
  cellName = plat::makeView<plat::Label>("cellName", Rect(96, 10, W - 200, 20));
  cellAddress = plat::makeView<plat::Label>("cellAddress", Rect(76, 32, W - 160, 36));
  cellAddress->setNumberOfLines(2);
  cellAddress->setFont(plat::Font::system(12));
  cellStatus = plat::makeView<plat::Label>("cellStatus", Rect(W - 80, 10, 70, 20));
  cellStatus->setText("等待加入");
  cellStatus->setTextColor(plat::Color::rgb(11, 90, 171));
  cellmeter = plat::makeView<plat::Label>("cellmeter", Rect(W - 80, 34, 70, 18));
  cellmeter->setFont(plat::Font::system(12));
  cellgrade = plat::makeView<plat::View>("cellgrade", Rect(W - 110, 56, 100, 14));
  for (const auto& v : std::vector<std::shared_ptr<plat::View>>{cellImage, genderView, cellName, cellAddress,
                                                                cellStatus, cellmeter, cellgrade}) {
    contentView().addSubview(v);
  }
}

std::shared_ptr<ITNearbyCell> ITNearbyCell::cellWithTableView(ITBaseTableView& tableView, plat::IndexPath path) {
  // The style is set only when it differs, so repeated calls leave the table as is.
  if (tableView.separatorStyle() != plat::TableViewCellSeparatorStyle::SingleLine) {
    tableView.setSeparatorStyle(plat::TableViewCellSeparatorStyle::SingleLine);
  }
  auto cell = std::dynamic_pointer_cast<ITNearbyCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITNearbyCell>();
  // When the table holds no entry at the path, the cell is returned unfilled, and a reused cell
  // keeps its previous row's content.
  if (const auto* entry = tableView.index<ITMyInviteInfo>(path)) cell->setModel(*entry);
  return cell;
}

void ITNearbyCell::prepareForReuse() {
  plat::TableViewCell::prepareForReuse();
  // Without this, fill would add a second set of stars over the previous row's.
  cellgrade->removeAllSubviews();
}

void ITNearbyCell::setModel(const ITMyInviteInfo& entry) {
  model = entry;
  const auto& user = entry.user;
  // The named default image stands in for the portrait until the download replaces it.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(user.portrait, 1),
                                plat::Image::named("icon_user_man"), cellImage);
  // A reused row draws no sex of its previous person for one whose record carries none.
  genderView->setImage(nullptr);
  const std::string sex = user.getterNewSex();
  if (sex == "男") genderView->setImage(plat::Image::named("icon_sex_male"));
  if (sex == "女") genderView->setImage(plat::Image::named("icon_sex_famale"));
  cellName->setText(user.userName);
  // An empty sellerId marks a person entry: the address is the person's region and the status
  // label is hidden.
  const bool person = entry.sellerId.empty();
  const auto& place = entry.seller;
  cellAddress->setText(person ? ITStringUtil::replacestr(user.province) + ITStringUtil::replacestr(user.city) +
                                    ITStringUtil::replacestr(user.district)
                              : ITStringUtil::replacestr(place.province) + ITStringUtil::replacestr(place.city) +
                                    ITStringUtil::replacestr(place.district) + ITStringUtil::replacestr(place.street) +
                                    ITStringUtil::replacestr(place.sellerAddress));
  cellStatus->setHidden(person);
  // The raw distance text is formatted by ITStringUtil::setBtndistance before display.
  cellmeter->setText(ITStringUtil::setBtndistance(entry.distance));
  ITScoreStarsView::fill(*cellgrade, user.userScore, false, true);
}
