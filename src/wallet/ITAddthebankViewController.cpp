/*
 * Runs the page that adds a bank card. viewDidLoad builds the fields, the dimming cover and the
 * bank picker once, and each viewDidAppear parks the picker out of view and sets the delegates.
 * Tapping the bank field slides the picker up instead of opening a keyboard, and each row picked
 * fills in the bank name and its short code; a tap on the cover slides the picker away. Submit
 * checks the four fields locally and sends the card through sendForm; on success it tells the
 * delegate and pops the page.
 */
#include "wallet/ITAddthebankViewController.h"

#include <algorithm>
#include <chrono>

#include "core/ITCommonUtil.h"
#include "core/ITStringUtil.h"
#include "core/ITUIToastUtil.h"
#include "core/UITextField+LimitLength.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/foundation/Utf.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "wallet/ITBalanceOperationService.h"

using plat::Rect;

namespace {

// How long the picker takes to slide, in either direction.
constexpr auto kPickerMove = std::chrono::milliseconds(300);
constexpr double kBarsHeight = 64;
constexpr double kFieldHeight = 44;
constexpr double kRowHeight = 60;

// Empty text is not counted as all digits, so a blank number fails this check too.
bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Each field is inset 15 points on both sides, is 44 high, and is added to the parent before it is
// returned.
std::shared_ptr<plat::TextField> field(const std::string& identifier, const std::string& placeholder, double top,
                                       double width, plat::View& parent) {
  auto f = plat::makeView<plat::TextField>(identifier, Rect(15, top, width - 30, kFieldHeight));
  f->setPlaceholder(placeholder);
  f->setBackgroundColor(plat::Color::whiteColor());
  parent.addSubview(f);
  return f;
}

}  // namespace

ITAddthebankViewController::ITAddthebankViewController() { setTitle("添加银行卡"); }

const std::vector<ITkeepanSort>& ITAddthebankViewController::data() {
  // Loaded from the bundle on first use and then kept, so the row count and every row lookup read
  // the same list.
  if (!data_) data_ = ITkeepanSort::sortsInBundleList("addBank.plist");
  return *data_;
}

// The picker's resting top, just below what is shown; with a screen 667 high it is 603. When
// shown, the picker's top sits kPickerHeight above this.
double ITAddthebankViewController::pickerRestTop() const { return plat::Screen::current().size().height - kBarsHeight; }

void ITAddthebankViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  // May be empty. It decides whether the name is filled in for the user and which id is sent.
  user = ITCommonUtil::getUser();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::white(0.94));
  const double W = root.bounds().width(), H = root.bounds().height();
  auto me = self<ITAddthebankViewController>();

  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H));
  root.addSubview(scrollView);
  // The fields' tops are 20, 74, 128 and 182: each is 44 high with 10 between them, and the button
  // follows at 250.
  userNameFieid = field("userNameFieid", "持卡人姓名", 20, W, *scrollView);
  cardNumberFieid = field("cardNumberFieid", "银行卡号", 74, W, *scrollView);
  cardNumberFieid->setKeyboardType(plat::KeyboardType::NumberPad);
  cardNumberFieid->setSensitive(true);
  bankNameFieid = field("bankNameFieid", "选择银行", 128, W, *scrollView);
  openingBankFieid = field("openingBankFieid", "开户支行", 182, W, *scrollView);
  submitButton = plat::makeView<plat::Button>("submitButton", Rect(15, 250, W - 30, kFieldHeight));
  submitButton->setTitle("提交");
  submitButton->setTitleColor(plat::Color::black());
  submitButton->addTarget(me, &ITAddthebankViewController::submitOperate, plat::kControlEventTouchUpInside);
  scrollView->addSubview(submitButton);
  scrollView->setContentSize(plat::Size{W, H});

  coverView = plat::makeView<plat::View>("coverView", Rect(0, 0, W, H));
  coverView->setAccessibilityValue("收起");
  coverView->setBackgroundColor(plat::Color::black().withAlpha(0.3));
  coverView->setHidden(true);
  // The tap handler holds the page weakly, so the cover does not keep its page alive.
  std::weak_ptr<ITAddthebankViewController> weak = me;
  coverView->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>([weak](plat::GestureRecognizer&) {
    if (auto page = weak.lock()) page->saveBtn();
  }));
  root.addSubview(coverView);

  pickerView = plat::makeView<plat::View>("pickerView");
  pickerView->setBackgroundColor(plat::Color::whiteColor());
  picker = plat::makeView<plat::PickerView>("picker", Rect(0, 0, W, kPickerHeight));
  pickerView->addSubview(picker);

  // Each registration of a limit adds a rule, so they are set once with the views.
  UITextFieldLimitLength::limitTextLength(*userNameFieid, 6);
  UITextFieldLimitLength::limitTextLength(*cardNumberFieid, 19);
  UITextFieldLimitLength::limitTextLength(*openingBankFieid, 20);
}

void ITAddthebankViewController::viewDidAppear(bool animated) {
  ITBaseViewController::viewDidAppear(animated);
  // Runs on every appearance, so the picker is added to the view again, parked and given its
  // delegates each time the page shows.
  setupUI();
}

void ITAddthebankViewController::setupUI() {
  auto me = self<ITAddthebankViewController>();
  const double W = plat::Screen::current().size().width;
  pickerView->setHidden(true);
  // Parked with its top at pickerRestTop, out of view until showPickrView slides it up.
  pickerView->setFrame(Rect(0, pickerRestTop(), W, kPickerHeight));
  view()->addSubview(pickerView);
  picker->setHidden(true);
  picker->setDelegate(plat::WeakRef<plat::PickerViewDelegate>(me));
  picker->setDataSource(plat::WeakRef<plat::PickerViewDataSource>(me));
  for (auto* input : {userNameFieid.get(), cardNumberFieid.get(), bankNameFieid.get(), openingBankFieid.get()}) {
    input->setDelegate(plat::WeakRef<plat::TextFieldDelegate>(me));
  }
  setupInputData();
}

void ITAddthebankViewController::setupInputData() {
  // With no user, or a user without a stored name, the name field stays open for typing.
  if (!user || ITStringUtil::stringIsEmpty(user->userName)) return;
  userNameFieid->setText(user->userName);
  userNameFieid->setEnabled(false);
}

// Every field scrolls into view and becomes the one the cover's tap scrolls back to. The bank
// field answers false so no keyboard opens: it shows the picker and takes the picker's current row
// at once, so the field is filled even if the picker is never moved.
bool ITAddthebankViewController::shouldBeginEditing(plat::TextField& input) {
  picker->reloadAllComponents();
  moveScrollView(input);
  selectTextField_ = std::static_pointer_cast<plat::TextField>(input.shared_from_this());
  if (&input != bankNameFieid.get()) return true;
  showPickrView(true, input);
  takeBank(picker->selectedRowInComponent(0));
  return false;
}

bool ITAddthebankViewController::shouldChangeCharacters(plat::TextField& input, plat::TextRange range,
                                                        const std::string& replacement) {
  // Only the card number field is formatted as the user types.
  if (&input != cardNumberFieid.get()) return true;
  // When the formatter accepts the edit, the too-long flag clears. When it answers false for a
  // replacement that is all digits once spaces are removed, the number counts as too long: the
  // flag is set for submit and a toast says so.
  if (ITStringUtil::bankCardFormattedText(input.text(), range, replacement)) {
    cardNumberTooLong_ = false;
  } else if (allDigits(ITStringUtil::stringByReplacingWithoriginalString(replacement, " ", ""))) {
    cardNumberTooLong_ = true;
    ITUIToastUtil::showRemindToastRes("tips_bankcardno_too_long", view().get());
  }
  return ITStringUtil::bankCardFormattingtextField(input, range, replacement);
}

int ITAddthebankViewController::numberOfComponentsInPickerView(plat::PickerView&) { return 1; }

int ITAddthebankViewController::numberOfRowsInComponent(plat::PickerView&, int) {
  // One row for each bank in the bundled list.
  return static_cast<int>(data().size());
}

std::shared_ptr<plat::View> ITAddthebankViewController::viewForRow(plat::PickerView& shown, int row, int) {
  // Each row is as wide as the screen less 30, divided by the single component; a screen 375 wide
  // gives rows 345 wide.
  const double width = (plat::Screen::current().size().width - 30) / numberOfComponentsInPickerView(shown);
  auto label = plat::makeView<plat::Label>("bankRow", Rect(0, 0, width, kRowHeight));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setFont(plat::Font::system(24));
  label->setTextColor(plat::Color::white(0.2));
  label->setText(data()[static_cast<size_t>(row)].label);
  label->setUserInteractionEnabled(true);
  return label;
}

double ITAddthebankViewController::rowHeightForComponent(plat::PickerView&, int) { return kRowHeight; }

void ITAddthebankViewController::didSelectRow(plat::PickerView&, int row, int) { takeBank(row); }

void ITAddthebankViewController::takeBank(int row) {
  // A row of -1 or past the end of the list leaves the bank fields as they were.
  if (row < 0 || row >= static_cast<int>(data().size())) return;
  const ITkeepanSort& bank = data()[static_cast<size_t>(row)];
  bankNameFieid->setText(bank.label);
  bankName = bank.label;
  // The short code is what submit sends as the card type; the label is what the field shows.
  bankType = bank.brevityName;
}

void ITAddthebankViewController::showPickrView(bool show, plat::TextField& textField) {
  // Both the field and the whole page end editing, so no keyboard stays over the picker.
  textField.endEditing(true);
  view()->endEditing(true);
  coverView->setHidden(false);
  view()->bringSubviewToFront(pickerView.get());
  pickerView->setHidden(false);
  plat::View::animate(kPickerMove, [this] {
    Rect frame = pickerView->frame();
    // The shown position is kPickerHeight above the resting top, which brings the whole picker
    // into view.
    frame.origin.y = pickerRestTop() - kPickerHeight;
    pickerView->setFrame(frame);
  });
  if (show) picker->setHidden(false);
}

void ITAddthebankViewController::hiddenPicker() {
  // Already at rest, so there is nothing to hide and the cover is left as it is.
  if (pickerView->frame().origin.y == pickerRestTop()) return;
  coverView->setHidden(true);
  plat::View::animate(
      kPickerMove,
      [this] {
        Rect frame = pickerView->frame();
        frame.origin.y = pickerRestTop();
        pickerView->setFrame(frame);
      },
      [weak = weakSelf<ITAddthebankViewController>()](bool) {
        // Shown again while it slid away: it stays.
        if (auto page = weak.lock(); page && page->pickerView->frame().origin.y == page->pickerRestTop()) {
          page->pickerView->setHidden(true);
          page->picker->setHidden(true);
        }
      });
}

void ITAddthebankViewController::moveScrollView(plat::TextField& textField) {
  // The field's bottom edge in the scroll view's coordinates.
  const plat::Point bottom = textField.convertPoint(plat::Point{0, textField.bounds().height()}, scrollView.get());
  const double gap = scrollView->frame().height() - (bottom.y - scrollView->contentOffset().y);
  // gap is the room between the field's bottom and the bottom of the visible area. When it is
  // smaller than the picker, the content scrolls up by the difference, otherwise back to 0. For
  // example, with a scroll view 600 high, offset 0 and a field ending at 266, gap is 334: a
  // kPickerHeight of 400 scrolls to 66, and any height up to 334 scrolls to 0.
  scrollView->setContentOffset(plat::Point{0, gap < kPickerHeight ? kPickerHeight - gap : 0}, true);
}

void ITAddthebankViewController::saveBtn() {
  hiddenPicker();
  // Brings back the scroll position for the field that was last edited, if it still exists.
  if (auto input = selectTextField_.lock()) moveScrollView(*input);
}

void ITAddthebankViewController::submitOperate() { submit(); }

void ITAddthebankViewController::submit() {
  // One card at a time: a tap while the card is being saved, or after it was saved, sends nothing.
  if (formOut()) return;
  const std::string name = userNameFieid->text();
  // Spaces added by the formatting are removed, so the length and digit checks see only the
  // number.
  const std::string number = ITStringUtil::stringByReplacingWithoriginalString(cardNumberFieid->text(), " ", "");
  const std::string bank = bankNameFieid->text();
  const std::string branch = openingBankFieid->text();
  // Counted in UTF-16 units, so a name of two CJK characters has length 2.
  const size_t nameLength = plat::utf16Length(name);
  const char* refusal = nullptr;
  // The checks run in order and the first that fails picks the toast: an empty field, a name
  // outside 2 to 6 units, a number over 19 digits or marked too long while typing, then a number
  // under 16 digits or one with a non-digit. A 15-digit number passes the first three checks and
  // is refused as wrong.
  if (ITStringUtil::stringIsEmpty(name) || ITStringUtil::stringIsEmpty(number) || ITStringUtil::stringIsEmpty(bank) ||
      ITStringUtil::stringIsEmpty(branch)) {
    refusal = "tips_edu_content_empty";
  } else if (nameLength < 2 || nameLength > 6) {
    refusal = "tips_base_name_wrong";
  } else if (cardNumberTooLong_ || number.size() > 19) {
    refusal = "tips_bankcardno_too_long";
  } else if (number.size() < 16 || !allDigits(number)) {
    refusal = "tips_bankcardno_wrong";
  }
  if (refusal) return ITUIToastUtil::showRemindToastRes(refusal, view().get());
  // The form is marked as out before the request, which is what makes formOut refuse a second tap.
  beginForm();
  showLoading();
  sendForm<ITAddthebankViewController>(
      [userId = user ? user->userId : std::string(), name, bank, number, branch, type = bankType] {
        return ITBalanceOperationService::changeUserBankCardWithuserId(userId, std::string(), name, bank, number,
                                                                       branch, type);
      },
      [](const auto& shown, const ITBaseResultResp& reply) {
        shown->dismissLoading();
        if (!reply.isSuccessed()) {
          // A refusal says why (the service's limit, a value it does not take); the form stays as it was.
          shown->endForm();
          return ITUIToastUtil::showCloseToastForCode(reply.code, reply.msg, shown->view().get());
        }
        // A reply that succeeded but whose result is not "SUCCESS" reopens the form without a
        // toast.
        if (reply.result != "SUCCESS") return shown->endForm();
        // The button stays disabled after the save, so the card cannot be sent again while the
        // toast is showing.
        shown->submitButton->setUserInteractionEnabled(false);
        ITUIToastUtil::showCompleteToastRes("tips_base_add_bank_success", shown->view().get(),
                                            plat::whileInWindow(shown, [](const auto& again) {
                                              if (auto listener = again->delegate.lock()) listener->addthebankSuccess();
                                              again->back();
                                            }));
      });
}

void ITAddthebankViewController::back() {
  // Does nothing when the page is not inside a navigation controller.
  if (auto* nav = navigationController()) nav->popViewController(true);
}
