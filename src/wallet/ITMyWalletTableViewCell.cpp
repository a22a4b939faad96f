/*
 * Builds a bill row from three labels placed by fixed frames and fills them from an ITWalletModel.
 * cellWithTableView reuses a cell under kReuseIdentifier, or makes a new one when none is free or
 * the reused cell is of another class. It then fills the cell only when the table holds a wallet
 * model at that path.
 */
#include "wallet/ITMyWalletTableViewCell.h"

#include "core/ITBaseTableView.h"
#include "core/ITStringUtil.h"
#include "core/ITTimeUtil.h"
#include "platform/ui/Label.h"
#include "wallet/ITMoneyText.h"

using plat::Rect;

ITMyWalletTableViewCell::ITMyWalletTableViewCell()
    : plat::TableViewCell(plat::TableViewCellStyle::Default, kReuseIdentifier) {
  setSelectionStyle(plat::TableViewCellSelectionStyle::None);
  walletType = plat::makeView<plat::Label>("walletType", Rect(15, 8, 200, 22));
  TimeLabel = plat::makeView<plat::Label>("TimeLabel", Rect(15, 32, 200, 20));
  TimeLabel->setFont(plat::Font::system(12));
  TimeLabel->setTextColor(plat::Color::gray());
  amount = plat::makeView<plat::Label>("amount", Rect(215, 0, 145, kHeight));
  amount->setTextAlignment(plat::TextAlignment::Right);
  contentView().addSubview(walletType);
  contentView().addSubview(TimeLabel);
  contentView().addSubview(amount);
}

std::shared_ptr<ITMyWalletTableViewCell> ITMyWalletTableViewCell::cellWithTableView(ITBaseTableView& tableView,
                                                                                    plat::IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ITMyWalletTableViewCell>(tableView.dequeueReusableCell(kReuseIdentifier));
  if (!cell) cell = std::make_shared<ITMyWalletTableViewCell>();
  // With no model at the path, the cell is returned as dequeued, so a reused cell keeps its
  // earlier bill's texts.
  if (const auto* model = tableView.index<ITWalletModel>(path)) cell->setCellmodel(*model);
  return cell;
}

void ITMyWalletTableViewCell::setCellmodel(const ITWalletModel& model) {
  const double money = ITMoneyText::value(model.money);
  // Only a positive amount gets a + from here; zero and negative amounts are shown as the
  // formatter writes them, so 5 shows as + followed by the formatted 5.
  amount->setText((money > 0 ? "+" : "") + ITStringUtil::formattingMoneyWithmoney(money, true));
  walletType->setText(ITStringUtil::billstringTypeDispose(model.type, model.status));
  auto date = ITTimeUtil::dateToStr_v10(model.date);
  // An unreadable date empties the label, so a reused cell never keeps the previous bill's day.
  TimeLabel->setText(date ? ITTimeUtil::dateToStr_v12(*date) : std::string());
}
