/*
 * Builds the wizard's place and payer page and keeps the chosen merchant in step across four
 * places: the row buttons, models, the list the wizard handed in and shopsInfo. setModels makes up
 * to two rows and marks the edited invitation's merchant. Select taps toggle the mark, Next checks
 * that a merchant is chosen, and both Next and "由TA定" hand over to the invitation delegate. Payer
 * buttons map their titles to the words in kPayers. layoutSets places the payer band and the
 * action bars, moving the bars up when the band is hidden.
 */
#include "places/ITIAddressView.h"

#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace {

using plat::Rect;

// Each merchant row is 80 high, so the list area for two rows is 160.
constexpr double kRowHeight = 80;
constexpr double kPayerHeight = 60;

// title is the button's text, word is the value kept in consumptioType and matched against an
// invitation's pattern, and identifier is the button's view name.
struct Payer {
  const char* title;
  const char* word;
  const char* identifier;
};
// The several-people set uses only the first two entries, so the order matters.
constexpr Payer kPayers[3] = {
    {"AA制", "AA", "aaBtn"}, {"我请客", "MyTreat", "myTreatBtn"}, {"TA请客", "He(She)Treat", "taTreatBtn"}};

}  // namespace

std::shared_ptr<ITIAddressView> ITIAddressView::initCustomView() {
  auto view = plat::makeView<ITIAddressView>("addressView");
  const Rect screen = plat::Screen::current().bounds();
  // The page is the screen's width and 64 points shorter than the screen.
  view->setFrame(Rect(0, 0, screen.width(), screen.height() - 64));
  view->build();
  // The payer before anything is chosen, set once here rather than in a drawing pass.
  view->consumptioType = "AA";
  return view;
}

void ITIAddressView::build() {
  auto me = self<ITIAddressView>();
  const double w = bounds().width();
  merchantsListView = plat::makeView<plat::View>("merchantsListView", Rect(0, 10, w, 2 * kRowHeight));
  addSubview(merchantsListView);
  // Centred on the list: its top is 10 + 80 − 15 = 75 and it is 30 high, so its middle is 90, the
  // middle of the list's 10–170 span.
  loadingLbl = plat::makeView<plat::Label>("loadingLbl", Rect(0, 10 + kRowHeight - 15, w, 30));
  loadingLbl->setTextAlignment(plat::TextAlignment::Center);
  loadingLbl->setText("正在加载…");
  loadingLbl->setHidden(true);
  addSubview(loadingLbl);
  // Also centred at y 90, since 70 + 40/2 = 90, so it takes the loading label's place.
  reloadBtn = core::makeButton("reloadBtn", "加载失败，点击重试", Rect(w / 2 - 90, 10 + kRowHeight - 20, 180, 40));
  reloadBtn->addTarget(me, &ITIAddressView::reloadBtnSender, plat::kControlEventTouchUpInside);
  reloadBtn->setHidden(true);
  addSubview(reloadBtn);
  // Placed 5 points below the list, which ends at 170, and 10 points from the right edge.
  otherShopInfoBtn = core::makeButton("otherShopInfoBtn", "更多商家", Rect(w - 110, 15 + 2 * kRowHeight, 100, 30));
  otherShopInfoBtn->addTarget(me, &ITIAddressView::otherShopInfoBtnSender, plat::kControlEventTouchUpInside);
  addSubview(otherShopInfoBtn);

  consumptionTypeView = plat::makeView<plat::View>("consumptionTypeView", Rect(0, 0, w, kPayerHeight));
  auto payerTitle = plat::makeView<plat::Label>("consumptionTypeLbl", Rect(15, 0, 80, kPayerHeight));
  payerTitle->setText("消费方式");
  consumptionTypeView->addSubview(payerTitle);
  typeBtnView = plat::makeView<plat::View>("typeBtnView", Rect(95, 10, w - 105, 40));
  typeBtnView2 = plat::makeView<plat::View>("typeBtnView2", Rect(95, 10, w - 105, 40));
  // Set 0 gets three buttons and set 1 the first two, 85 points apart, so 80 wide with a 5-point
  // gap; the second set's view names end in "2".
  for (int set = 0; set < 2; ++set) {
    auto& container = set == 0 ? typeBtnView : typeBtnView2;
    const int count = set == 0 ? 3 : 2;
    for (int i = 0; i < count; ++i) {
      auto button = core::makeButton(std::string(kPayers[i].identifier) + (set == 0 ? "" : "2"), kPayers[i].title,
                                     Rect(i * 85.0, 0, 80, 40));
      // The weak capture keeps a button's action from owning the page; a tap after the page is
      // gone does nothing.
      button->addTarget(
          [weak = std::weak_ptr<ITIAddressView>(me)](plat::Control& sender) {
            if (auto page = weak.lock()) page->consumTypeTouchUpInside(static_cast<plat::Button&>(sender));
          },
          plat::kControlEventTouchUpInside);
      container->addSubview(button);
    }
    consumptionTypeView->addSubview(container);
  }
  typeBtnView2->setHidden(true);
  addSubview(consumptionTypeView);

  btnView = plat::makeView<plat::View>("btnView", Rect(0, 0, w, 44));
  // The two buttons share the width less three 15-point margins: with w = 375 each is 165 wide and
  // the second starts at x 195.
  auto byTA = core::makeButton("addressByTABtn", "由TA定", Rect(15, 0, (w - 45) / 2, 44));
  byTA->addTarget(me, &ITIAddressView::addressByTABtnSender, plat::kControlEventTouchUpInside);
  btnView->addSubview(byTA);
  nextBtn = core::makeButton("nextBtn", "下一步", Rect(30 + (w - 45) / 2, 0, (w - 45) / 2, 44));
  nextBtn->addTarget(me, &ITIAddressView::addressNextBtnSender, plat::kControlEventTouchUpInside);
  btnView->addSubview(nextBtn);
  addSubview(btnView);
  // The several-people bar has the same two actions; showNextBtnView shows only one of the two
  // bars at a time.
  btn2View = plat::makeView<plat::View>("btn2View", Rect(0, 0, w, 44));
  auto byTA2 = core::makeButton("addressByTABtn2", "由TA定", Rect(15, 0, (w - 45) / 2, 44));
  byTA2->addTarget(me, &ITIAddressView::addressByTABtnSender, plat::kControlEventTouchUpInside);
  btn2View->addSubview(byTA2);
  nextBtn2 = core::makeButton("nextBtn2", "下一步", Rect(30 + (w - 45) / 2, 0, (w - 45) / 2, 44));
  nextBtn2->addTarget(me, &ITIAddressView::addressNextBtnSender, plat::kControlEventTouchUpInside);
  btn2View->addSubview(nextBtn2);
  btn2View->setHidden(true);
  addSubview(btn2View);
  layoutSets();
  // Selects "AA制" in both sets, so a button shows as selected and consumptioType is set from the
  // start.
  for (auto* set : {typeBtnView.get(), typeBtnView2.get()}) tapPayer(*set, kPayers[0].title);
}

void ITIAddressView::layoutSets() {
  const double w = bounds().width();
  // The payer band starts at 55 + 160 = 215, so the bars sit at 215 + 60 + 20 = 295, or at 235
  // once the band is hidden.
  const double payerTop = 55 + 2 * kRowHeight;
  consumptionTypeView->setFrame(Rect(0, payerTop, w, payerHidden_ ? 0 : kPayerHeight));
  const double buttonsTop = payerTop + (payerHidden_ ? 0 : kPayerHeight) + 20;
  btnView->setFrame(Rect(0, buttonsTop, w, 44));
  btn2View->setFrame(Rect(0, buttonsTop, w, 44));
}

void ITIAddressView::startLoadShops() { loadingLbl->setHidden(false); }

void ITIAddressView::stopLoadShops() { loadingLbl->setHidden(true); }

void ITIAddressView::reloadFai(bool failed) { reloadBtn->setHidden(!failed); }

// Keeps the handed-in list for marking and works on its own copy in models.
void ITIAddressView::setModels(const ITNearbyShopsList& merchants) {
  source_ = merchants;
  models = merchants ? *merchants : std::vector<ITNearbyShops>();
  // With no merchants, only the reload button appears; existing rows and the selection stay as
  // they were.
  if (models.empty()) return reloadFai(true);
  for (auto& row : rows_) row->removeFromSuperview();
  rows_.clear();
  // The old rows and their selected button go before the new rows are built.
  aurentSelectBtn.reset();
  const double h = merchantsListView->bounds().height();
  auto me = self<ITIAddressView>();
  for (size_t i = 0; i < models.size() && i < 2; ++i) {
    ITNearbyShops& m = models[i];
    // When an invitation is being edited, its merchant is marked in both copies and becomes the
    // chosen one.
    if (inviteModel && !inviteModel->seller.sellerId.empty() && m.sellerId == inviteModel->seller.sellerId) {
      m.selectBools = "1";
      markInSource(m.sellerId, "1");
      shopsInfo = m;
    }
    auto row = ITShopsInfoView::initCustomView();
    // Rows split the list's height, so with 160 they are 80 high at y 0 and y 80.
    row->setFrame(Rect(0, static_cast<double>(i) * h / 2, bounds().width(), h / 2));
    row->setModel(m);
    // The tag is 8000 plus the row's index; indexOfButton reads it back.
    row->selectShopBtn->setTag(kSelectTagBase + static_cast<int>(i));
    // Any non-empty mark counts as chosen; if both rows are marked, the later row's button becomes
    // the selected one.
    if (!m.selectBools.empty()) {
      row->selectShopBtn->setSelected(true);
      aurentSelectBtn = row->selectShopBtn;
      shopsInfo = m;
    } else {
      row->selectShopBtn->setSelected(false);
    }
    row->delegate = std::weak_ptr<ITShopsInfoViewDelegate>(me);
    merchantsListView->addSubview(row);
    rows_.push_back(row);
  }
}

// Every entry with that seller id is rewritten, duplicates included.
void ITIAddressView::markInSource(const std::string& sellerId, const std::string& mark) {
  if (!source_) return;
  for (auto& m : *source_) {
    if (m.sellerId == sellerId) m.selectBools = mark;
  }
}

std::optional<size_t> ITIAddressView::indexOfButton(const plat::Button& button) const {
  // Tag 8001 gives index 1; a button with an untouched tag, for example 0, gives −8000 and no
  // index.
  const int index = button.tag() - kSelectTagBase;
  if (index < 0 || static_cast<size_t>(index) >= models.size()) return std::nullopt;
  return static_cast<size_t>(index);
}

void ITIAddressView::itshopsInfoViewDelegateSelectShop(plat::Button& button) {
  std::optional<size_t> index = indexOfButton(button);
  if (!index) return;
  ITNearbyShops& m = models[*index];
  // Tapping the chosen merchant again undoes the choice everywhere, leaving nothing chosen.
  if (aurentSelectBtn.get() == &button) {
    shopsInfo.reset();
    button.setSelected(false);
    m.selectBools.clear();
    markInSource(m.sellerId, "");
    aurentSelectBtn.reset();
    return;
  }
  // Only one merchant may be marked, so the earlier choice is unmarked in both copies first.
  if (aurentSelectBtn) {
    aurentSelectBtn->setSelected(false);
    if (std::optional<size_t> previous = indexOfButton(*aurentSelectBtn)) {
      models[*previous].selectBools.clear();
      markInSource(models[*previous].sellerId, "");
    }
  }
  m.selectBools = "1";
  markInSource(m.sellerId, "1");
  button.setSelected(true);
  // The callback passes only a reference, so the owning pointer is found among the rows.
  for (auto& row : rows_) {
    if (row->selectShopBtn.get() == &button) aurentSelectBtn = row->selectShopBtn;
  }
  shopsInfo = m;
}

void ITIAddressView::itshopsInfoViewDelegateShopsInfoViewRecognizer(const ITNearbyShops& merchant) {
  if (auto d = delegate.lock()) d->itIAddressViewDelegatecheckShop(merchant);
}

// The last marked model wins; when none is marked, a shopsInfo set earlier, for example by an
// edited invitation, still counts.
bool ITIAddressView::examineShopInfo() {
  for (const auto& m : models) {
    if (!m.selectBools.empty()) shopsInfo = m;
  }
  if (shopsInfo) return true;
  // The toast goes on the superview when there is one, otherwise on this page.
  ITUIToastUtil::showRemindToastRes("tips_send_address_empty", superview() ? superview() : this);
  return false;
}

void ITIAddressView::addressNextBtnSender() {
  // Records that the user chose a place; "由TA定" records false and skips the check.
  selectShops = true;
  if (!examineShopInfo()) return;
  goOn();
}

void ITIAddressView::addressByTABtnSender() {
  selectShops = false;
  goOn();
}

// Does nothing without a live owner or when the owner has no next page; for an invitation about TA
// it publishes at once instead of turning the page.
void ITIAddressView::goOn() {
  auto owner = invitaionDelegate.lock();
  if (!owner || !owner->hasNextPager()) return;
  if (aboutTA) {
    owner->publishInvitaion();
  } else {
    owner->nextPager();
  }
}

// Maps the title to its word; a title not in kPayers leaves consumptioType unchanged. Only this
// button in its own set ends up selected.
void ITIAddressView::consumTypeTouchUpInside(plat::Button& button) {
  const std::string title = button.currentTitle();
  for (const Payer& payer : kPayers) {
    if (title == payer.title) consumptioType = payer.word;
  }
  if (auto* parent = button.superview()) {
    for (const auto& sibling : parent->subviews()) {
      if (auto* other = dynamic_cast<plat::Button*>(sibling.get())) other->setSelected(other == &button);
    }
  }
}

// Acts as a tap on the button in set whose title matches; nothing happens when no button matches.
void ITIAddressView::tapPayer(plat::View& set, const std::string& title) {
  for (const auto& sub : set.subviews()) {
    auto* button = dynamic_cast<plat::Button*>(sub.get());
    if (button && button->currentTitle() == title) return consumTypeTouchUpInside(*button);
  }
}

// Collapses the band to height 0, which moves the action bars up by 60.
void ITIAddressView::hideconsumptionType() {
  payerHidden_ = true;
  consumptionTypeView->setHidden(true);
  layoutSets();
}

// Switching sets resets both to "AA制", so it must come before setEditAddressViewWithModel or the
// edited payer is lost.
void ITIAddressView::showNextBtnView(bool several) {
  typeBtnView->setHidden(several);
  btnView->setHidden(several);
  typeBtnView2->setHidden(!several);
  btn2View->setHidden(!several);
  tapPayer(*typeBtnView, kPayers[0].title);
  tapPayer(*typeBtnView2, kPayers[0].title);
}

// Only the one-person bar's Next button is retitled.
void ITIAddressView::setAboutTA(bool value) {
  aboutTA = value;
  if (!value) return;
  nextBtn->setTitle(std::string("约TA"), plat::kControlStateNormal);
  nextBtn->setTitle(std::string("约TA"), plat::kControlStateHighlighted);
}

// The invitation is kept by pointer, not copied, so it must outlive this page. Its pattern selects
// the matching payer in both sets. Its merchant is marked, and, when it has an id, added to models
// and chosen, so examineShopInfo succeeds even before setModels.
void ITIAddressView::setEditAddressViewWithModel(ITMyInviteInfo* invitation) {
  if (!invitation) return;
  inviteModel = invitation;
  selectShops = true;
  const std::string& pattern = invitation->pattern;
  for (const Payer& payer : kPayers) {
    if (pattern != payer.word) continue;
    tapPayer(*typeBtnView, payer.title);
    tapPayer(*typeBtnView2, payer.title);
  }
  invitation->seller.selectBools = "1";
  if (!invitation->seller.sellerId.empty()) {
    models.push_back(invitation->seller);
    shopsInfo = invitation->seller;
  }
}

void ITIAddressView::otherShopInfoBtnSender() {
  if (auto d = delegate.lock()) d->itIAddressViewDelegateOtherShopInfo();
}

// The reload button is hidden before the delegate is asked to fetch again; a new failure must show
// it again through reloadFai.
void ITIAddressView::reloadBtnSender() {
  reloadBtn->setHidden(true);
  if (auto d = delegate.lock()) d->itIAddressViewDelegateReloadShopInfoWhereFail();
}
