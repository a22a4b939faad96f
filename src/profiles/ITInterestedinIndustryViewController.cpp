/*
 * Loads the profession list, lays it out as a grid of square buttons and tracks the user's choice
 * in contentArray. loaddata fetches the list in one request; on success caculateContentView
 * rebuilds the buttons and then automaticallySelected seeds the choice from the caller's array and
 * marks the matching buttons. rowCellTapClick adds or removes a button's industry in contentArray
 * under the limit of five, and operate hands contentArray to the delegate and closes the page.
 */
#include "profiles/ITInterestedinIndustryViewController.h"

#include <algorithm>

#include "accounts/ITUserService.h"
#include "core/ITUIToastUtil.h"
#include "core/ITViewKit.h"
#include "net/ITAsynTaskExcutor.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "profiles/ITIndustryButton.h"

using plat::Rect;

namespace {

constexpr double kGap = 8;
constexpr double kSide = 15;
constexpr double kSubmitHeight = 44;

}  // namespace

ITInterestedinIndustryViewController::ITInterestedinIndustryViewController() { setTitle("感兴趣的行业"); }

void ITInterestedinIndustryViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width(), H = root.bounds().height();
  // The scroll view stops 64 above the bottom: the submit button takes the 44 above the last 10,
  // and 10 more are left between the two.
  scrollView = plat::makeView<plat::ScrollView>("scrollView", Rect(0, 0, W, H - kSubmitHeight - 20));
  scrollView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(scrollView);
  // Its height starts at 0 and is set once the grid is built.
  contentsView = core::makeBox("contentsView", Rect(kSide, kSide, W - 2 * kSide, 0), scrollView.get());
  submitBtn = core::makeButton("submitBtn", "确定", Rect(kSide, H - kSubmitHeight - 10, W - 2 * kSide, kSubmitHeight),
                               &root, self<ITInterestedinIndustryViewController>(),
                               &ITInterestedinIndustryViewController::operate, plat::Color::whiteColor());
  submitBtn->setBackgroundColor(plat::Color::rgb(46, 132, 192));
  submitBtn->setAutoresizingMask(plat::kAutoresizingFlexibleTopMargin);
  // Added last and covering the whole view, it hides the grid and the submit button until
  // hiddenAllView.
  emptyAndErrorView =
      ITEmptyAndErrorView::initWithEmptyImage(plat::Image::named("pro_icon_salon"), "tips_contentList_salon_emtpy");
  emptyAndErrorView->setFrame(Rect(0, 0, W, H));
  emptyAndErrorView->setAutoresizingMask(plat::kAutoresizingFlexibleHeight);
  root.addSubview(emptyAndErrorView);
  loaddata();
}

void ITInterestedinIndustryViewController::loaddata() {
  showLoading();
  // A page size of 99999 asks for the whole list as one page.
  ITAsynTaskExcutor::executeAsynTask(
      [] { return ITUserService::getProfessionListWithpageSize(99999, 1); },
      whileShown<ITInterestedinIndustryViewController>(
          [](const std::shared_ptr<ITInterestedinIndustryViewController>& page, ITIndustryResponse reply) {
            page->dismissLoading();
            if (!reply.isSuccessed()) {
              // The page is the error view's delegate, so retrying calls retry and loads the list
              // again.
              page->emptyAndErrorView->showErrorView(plat::WeakRef<ITEmptyAndErrorViewDelegate>(page));
              return;
            }
            if (reply.result.list.empty()) {
              page->emptyAndErrorView->showEmptyView();
              return;
            }
            page->emptyAndErrorView->hiddenAllView();
            page->industryArray = reply.result.list;
            page->caculateContentView();
          }));
}

void ITInterestedinIndustryViewController::caculateContentView() {
  // A rebuild also empties the choice, which automaticallySelected then seeds again from the
  // caller's array.
  for (auto& button : btnArray) button->removeFromSuperview();
  btnArray.clear();
  contentArray.clear();
  const size_t n = industryArray.size();
  if (n == 0) return;
  // Four buttons and three gaps of 8 fill the content width W - 30: for example, W = 375 gives a
  // side of (375 - 54) / 4 = 80.25, and 4 * 80.25 + 24 = 345.
  const double side = buttonSide(view()->bounds().width());
  auto me = self<ITInterestedinIndustryViewController>();
  for (size_t i = 0; i < n; ++i) {
    // Four to a row: for example, i = 5 gives column 1 and row 1, at x = side + 8.
    const double column = static_cast<double>(i % 4), row = static_cast<double>(i / 4);
    auto button = plat::makeView<ITIndustryButton>("industryBtn");
    button->setFrame(Rect(column * (side + kGap), row * (side + kGap), side, side));
    button->setTitle(industryArray[i].name);
    button->indicate = industryArray[i].ids;
    button->setTag(100 + static_cast<int>(i));
    button->addTarget(me, &ITInterestedinIndustryViewController::rowCellTapClick, plat::kControlEventTouchUpInside);
    contentsView->addSubview(button);
    btnArray.push_back(button);
  }
  const size_t rows = (n + 3) / 4;
  // For example, n = 5 gives 2 rows and one gap: 2 * side + 8.
  layoutContentViewHeightConstraint = static_cast<double>(rows) * side + kGap * static_cast<double>(n / 4);
  auto frame = contentsView->frame();
  contentsView->setFrame(Rect(frame.x(), frame.y(), frame.width(), layoutContentViewHeightConstraint));
  // The 2 * kSide adds the content view's top inset and an equal margin below it.
  scrollView->setContentSize(plat::Size{view()->bounds().width(), layoutContentViewHeightConstraint + 2 * kSide});
  automaticallySelected();
}

void ITInterestedinIndustryViewController::automaticallySelected() {
  if (array.empty() || btnArray.empty()) return;
  // Every entry of the caller's list is counted in the choice, including one whose id has no
  // button; all of them count toward the limit of five.
  contentArray.insert(contentArray.end(), array.begin(), array.end());
  for (auto& button : btnArray) {
    const auto& id = static_cast<ITIndustryButton&>(*button).indicate;
    if (std::any_of(array.begin(), array.end(), [&](const ITIndustryModel& m) { return m.ids == id; })) {
      button->setSelected(true);
    }
  }
}

void ITInterestedinIndustryViewController::rowCellTapClick(plat::Control& sender) {
  auto& button = static_cast<ITIndustryButton&>(sender);
  auto chosen = std::find_if(contentArray.begin(), contentArray.end(),
                             [&](const ITIndustryModel& m) { return m.ids == button.indicate; });
  // A chosen industry is removed and its button turned back to unselected; this also covers a
  // preselected one, since it is already in contentArray.
  if (chosen != contentArray.end()) {
    contentArray.erase(chosen);
    button.setSelected(!button.isSelected());
    return;
  }
  // New choices are appended, so the delegate gets them in the order they were chosen.
  if (contentArray.size() < kMaxChoices) {
    ITIndustryModel model;
    model.ids = button.indicate;
    model.name = button.currentTitle();
    contentArray.push_back(std::move(model));
    button.setSelected(!button.isSelected());
    return;
  }
  // At the limit of five, a further choice is refused with a toast and the button stays
  // unselected.
  ITUIToastUtil::showRemindToastRes("tips_base_maxSelectindustry_empty", view().get());
}

void ITInterestedinIndustryViewController::operate() {
  // With nothing chosen, the page stays open and the delegate hears nothing.
  if (contentArray.empty()) {
    ITUIToastUtil::showRemindToastRes("tips_base_Interestedinindustry_empty", view().get());
    return;
  }
  // The page closes even if the delegate is already gone.
  if (auto d = delegate.lock()) d->selectInterestedinSuccess(contentArray);
  if (auto* nav = navigationController()) nav->popViewController(true);
}
