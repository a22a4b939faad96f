/*
 * Builds and submits a star evaluation form shared by its subclasses. One scroll view holds a
 * read-only composite row, three rateable dimension rows, a text box, an anonymity checkbox and a
 * submit button. The subclass passes the title, view names and dimension captions to the
 * constructor, which viewDidLoad lays out, and supplies saveTask. A rating change updates that
 * dimension's points and recomputes the composite as their mean. affirm checks the text and sends
 * once through beginForm and sendForm, and finished reports the result and closes the page on
 * success.
 */
#include "appointments/ITevaluateFormController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/ITServiceCall.h"
#include "core/ITTextView.h"
#include "core/ITUIToastUtil.h"
#include "platform/foundation/Strings.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

using plat::Rect;

namespace {

constexpr double kStarSize = 18;
constexpr double kKeyboardRoom = 300;
constexpr const char* kStartPoints = "100";
constexpr const char* kStartComposite = "100.00";

// Characters, not bytes: the limit is what the person typed.
size_t characterCount(const std::string& text) {
  size_t n = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so 好 counts as 1 although it takes 3 bytes.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

std::string format(const char* pattern, double value) {
  char buffer[32];
  // snprintf truncates to the 32-byte buffer; each pattern used here formats a single double.
  std::snprintf(buffer, sizeof buffer, pattern, value);
  return buffer;
}

}  // namespace

ITevaluateFormController::ITevaluateFormController(const std::string& title, Names names,
                                                   std::array<Dimension, 3> dimensions)
    : names_(names), dimensions_(dimensions) {
  setTitle(title);
}

std::shared_ptr<ITRateView> ITevaluateFormController::starRow(bool canRate, const std::string& type) {
  // Every row is set up the same way; only canRate and type tell the composite row from a
  // dimension row, and the delegate is held weakly.
  auto row = ITRateView::rateViewWithRating(100);
  row->setTag(88888);
  row->setStarSize(kStarSize);
  row->setStep(0.1f);
  row->setStarFillMode(1);
  row->setStarNormalColor(plat::Color::rgb(246, 246, 246));
  row->setStarFillColor(plat::Color::rgb(253, 147, 12));
  row->setStarBorderColor(plat::Color::rgb(252, 159, 29));
  row->setCanRate(canRate);
  row->type = type;
  row->setDelegate(plat::WeakRef<ITRateViewDelegate>(weakSelf<ITevaluateFormController>()));
  row->setHidden(false);
  return row;
}

void ITevaluateFormController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  auto me = self<ITevaluateFormController>();
  baseScrollView = plat::makeView<plat::ScrollView>("baseScrollView", root.bounds());
  root.addSubview(baseScrollView);

  // One row per score: caption, stars, points; the composite first.
  double y = 10;
  auto addRow = [&](const std::string& caption, const char* labelName, const char* viewName, bool canRate,
                    const std::string& type) {
    auto captionLabel = plat::makeView<plat::Label>("", Rect(10, y, 80, 24));
    captionLabel->setText(caption);
    auto holder = plat::makeView<plat::View>(viewName, Rect(90, y + 3, 5 * kStarSize, kStarSize));
    auto stars = starRow(canRate, type);
    holder->addSubview(stars);
    auto points = plat::makeView<plat::Label>(labelName, Rect(200, y, W - 210, 24));
    // Rows start full: rateable rows read 100 points and the composite reads 100.00.
    points->setText(canRate ? kStartPoints : kStartComposite);
    for (const auto& v :
         {std::static_pointer_cast<plat::View>(captionLabel), holder, std::static_pointer_cast<plat::View>(points)}) {
      baseScrollView->addSubview(v);
    }
    // Each row takes 34 of height, so the composite row sits at 10 and the dimensions at 44, 78
    // and 112.
    y += 34;
    return std::make_tuple(holder, stars, points);
  };
  auto [compositeHolder, compositeStars, compositePoints] =
      addRow(kCompositeType, names_.compositeLabel, names_.compositeView, false, kCompositeType);
  holders[0] = compositeHolder;
  formCompositeRate = compositeStars;
  formCompositeLabel = compositePoints;
  // Dimension k's holder goes to holders[k + 1] and its points label to dimensionLabels[k], the
  // slots that subclasses read afterwards.
  for (size_t k = 0; k < dimensions_.size(); ++k) {
    const auto& d = dimensions_[k];
    auto [holder, stars, points] = addRow(d.type, d.labelName, d.viewName, true, d.type);
    holders[k + 1] = holder;
    dimensionLabels[k] = points;
  }

  formTextView = plat::makeView<ITTextView>(names_.textView, Rect(10, y + 6, W - 20, 120));
  formTextView->setAlwaysBounceVertical(true);
  formTextView->setDelegate(plat::WeakRef<plat::TextViewDelegate>(std::weak_ptr<ITevaluateFormController>(me)));
  formTextView->setPlaceholder("您的评价对他有很大的帮助哦");
  formTextView->layer().setBorderWidth(1);
  formTextView->layer().setBorderColor(plat::Color::rgb(208, 208, 208));
  formTextView->maxLength(kMaxTextLength);
  baseScrollView->addSubview(formTextView);
  y += 136;

  checkbox_btn = plat::makeView<plat::Button>("checkbox_btn", Rect(10, y, 120, 30));
  checkbox_btn->setImage(plat::Image::named("icon_checkbox_off"), plat::kControlStateNormal);
  checkbox_btn->setImage(plat::Image::named("icon_checkbox_on"), plat::kControlStateSelected);
  checkbox_btn->setTitle(std::string("匿名评价"), plat::kControlStateNormal);
  checkbox_btn->setTitle(std::string("匿名评价"), plat::kControlStateSelected);
  checkbox_btn->setTitleColor(plat::Color::black());
  // The checkbox starts selected, so an untouched form is sent as anonymous with "true".
  checkbox_btn->setSelected(true);
  checkbox_btn->addTarget(me, &ITevaluateFormController::checkboxClick, plat::kControlEventTouchUpInside);
  baseScrollView->addSubview(checkbox_btn);
  y += 40;

  affirmBtn = plat::makeView<plat::Button>("affirmBtn", Rect(10, y, W - 20, 40));
  affirmBtn->setTitle(std::string("提交评价"));
  affirmBtn->setTitleColor(plat::Color::whiteColor());
  affirmBtn->setBackgroundColor(plat::Color::rgb(253, 121, 75));
  affirmBtn->addTarget(me, &ITevaluateFormController::affirm, plat::kControlEventTouchUpInside);
  baseScrollView->addSubview(affirmBtn);
  // The content ends 60 below the top of the submit button, which leaves 20 under its 40 of
  // height.
  baseScrollView->setContentSize({W, y + 60});
}

void ITevaluateFormController::rateViewDidUpdateRating(ITRateView& rateView, float rating) {
  // The composite row only changes through this method, so updates coming from it are ignored.
  if (rateView.type == kCompositeType) return;
  size_t k = 0;
  while (k < dimensions_.size() && rateView.type != dimensions_[k].type) ++k;
  if (k == dimensions_.size() || !dimensionLabels[k]) return;
  // Stars map to points at 20 per star, shown with no decimals. With 4.3 stars a row reads 86;
  // with the other two at 100 the sum is 286 and the mean 95.33, so the composite shows 95.33 and
  // 4.77 stars.
  const float points = rating * 20.0f;
  dimensionLabels[k]->setText(format("%0.f", points));
  double sum = 0;
  // atoi reads each label as shown, so the mean is taken over the rounded points.
  for (const auto& label : dimensionLabels) sum += std::atoi(label->text().c_str());
  const double mean = sum / 3;
  formCompositeRate->setRating(static_cast<float>(mean / 20));
  formCompositeLabel->setText(format("%0.2f", mean));
}

void ITevaluateFormController::checkboxClick() { checkbox_btn->setSelected(!checkbox_btn->isSelected()); }

void ITevaluateFormController::didBeginEditing(plat::TextView& textView) {
  // editingGrown_ pairs each growth with a single shrink, so repeated begins add kKeyboardRoom
  // only once.
  if (editingGrown_) return;
  editingGrown_ = true;
  const auto size = baseScrollView->contentSize();
  baseScrollView->setContentSize({view()->bounds().width(), size.height + kKeyboardRoom});
  const double top = textView.frame().y() - textView.contentOffset().y;
  // The form scrolls the box to 9 below the top only when the box sits at least 49 down.
  if (top >= 49) baseScrollView->setContentOffset({0, top - 9}, true);
}

void ITevaluateFormController::didEndEditing(plat::TextView&) {
  if (!editingGrown_) return;
  editingGrown_ = false;
  auto scroll = baseScrollView;
  plat::View::animate(std::chrono::milliseconds(300), [scroll] {
    const auto size = scroll->contentSize();
    scroll->setContentSize({size.width, size.height - kKeyboardRoom});
  });
}

void ITevaluateFormController::affirm() {
  // An empty Text from userText shows the empty-content tip.
  const Text text = ITServiceCall::userText(formTextView->text());
  if (!text) return ITUIToastUtil::showRemindToastRes("tips_evaluate_content_empty", view().get());
  // The limit counts characters, so kMaxTextLength Chinese characters pass even though they take
  // three times as many bytes.
  if (characterCount(*text) > kMaxTextLength) {
    return ITUIToastUtil::showRemindToastRes("tips_input_long", view().get());
  }
  // The scores are the shown labels in dimension order, followed by the composite.
  const Scores scores{dimensionLabels[0]->text(), dimensionLabels[1]->text(), dimensionLabels[2]->text(),
                      formCompositeLabel->text()};
  // One evaluation per meeting: a second tap, during the call or after its success, sends nothing.
  if (!beginForm()) return;
  auto task = saveTask(text, scores, checkbox_btn->isSelected() ? "true" : "false");
  showLoading();
  sendForm<ITevaluateFormController>(
      std::move(task), [](const std::shared_ptr<ITevaluateFormController>& me, const ITBaseResponse& reply) {
        me->dismissLoading();
        me->finished(reply);
      });
}

void ITevaluateFormController::finished(const ITBaseResponse& reply) {
  // A failure shows the server's message and leaves the page open.
  if (!reply.isSuccessed()) return ITUIToastUtil::showCloseToastRes(reply.msg, view().get());
  ITUIToastUtil::showCompleteToastRes("tips_comment_success", view().get(),
                                      whileShown<ITevaluateFormController>([](const auto& page) {
                                        // saved runs from the toast's callback, before the pop.
                                        page->saved();
                                        if (auto* nav = page->navigationController()) nav->popViewController(true);
                                      }));
}
