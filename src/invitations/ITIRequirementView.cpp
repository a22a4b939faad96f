/*
 * Builds the requirement picker: four groups, each with a header that folds its grid of buttons.
 * In each grid the first button is 不限 and the rest are the group's entries in options(). Taps
 * change requirementModelArray, the list of chosen records: sex takes one choice, the other groups
 * toggle each option, and 不限 clears its group. showSelection then mirrors the list onto the
 * group's buttons, and getRequirement joins the identifiers for the wizard. Stored or edited
 * requirements are replayed through the same tap handlers, and the publish button forwards to
 * invitaionDelegate.
 */
#include "invitations/ITIRequirementView.h"

#include <algorithm>

#include "invitations/ITRequireAuthentication.h"
#include "platform/foundation/Log.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

using Group = ITIRequirementView::Group;
using plat::Rect;

// The first button's label in every group; no option has it, so optionFor never finds it.
constexpr const char* kUnlimited = "不限";
constexpr double kHeaderHeight = 40;
constexpr double kButtonWidth = 80;
constexpr double kButtonHeight = 36;
constexpr double kButtonGap = 10;
constexpr int kButtonsPerRow = 4;
constexpr double kConfirmHeight = 44;

// kGroups fixes the header titles, the identifier stems and the order in which build walks the
// groups; groups_ is indexed by the group's value, not by this order.
struct GroupLook {
  Group group;
  const char* title;
  const char* name;  // the identifiers' stem
};
constexpr GroupLook kGroups[4] = {{Group::Sex, "性别", "sex"},
                                  {Group::Age, "年龄", "age"},
                                  {Group::Education, "学历", "record"},
                                  {Group::Assets, "固定资产", "assets"}};

// The age labels with the ASCII tilde name the same options as the full-width ones.
std::string fullWidthTilde(std::string_view label) {
  std::string text(label);
  // '～' is not the byte '~', so searching again from the replaced position moves on to the next
  // tilde: "18~25岁" becomes "18～25岁" and matches the option.
  for (size_t at = text.find('~'); at != std::string::npos; at = text.find('~', at)) text.replace(at, 1, "～");
  return text;
}

// The group's underlying value indexes groups_ here and the texts array in
// setEditRequirementViewWithModel.
size_t indexOf(Group group) { return static_cast<size_t>(group); }

}  // namespace

const std::vector<ITIRequirementView::Option>& ITIRequirementView::options() {
  // The one list behind every label, identifier and group lookup; a group's buttons follow this
  // order, apart from the asset swap in build.
  static const std::vector<Option> kOptions = {{Group::Sex, "男", "f076f3d1-bdda-4a2f-ab34-9256d6a7804b"},
                                               {Group::Sex, "女", "b86454f4-c186-42c8-8ea8-d82b26127cc7"},
                                               {Group::Age, "18岁以下", "b3eecfa3-4b5a-46c1-9b7a-0f50cd542426"},
                                               {Group::Age, "18～25岁", "1ef62c07-037b-45ef-9d37-59526458c41b"},
                                               {Group::Age, "26～40岁", "fede112e-9598-425e-8545-c2f7871a0a4e"},
                                               {Group::Age, "41～60岁", "36590ea1-f872-4e4d-a26c-b10b5c82fb0a"},
                                               {Group::Age, "60岁以上", "1d50b7f3-e8d7-4179-9b78-a2738e1b88dd"},
                                               {Group::Education, "初高中", "2a62d11d-0b17-49a4-8d2b-c3fdec4b275b"},
                                               {Group::Education, "大专", "b5aab2ae-1b46-4689-9b23-d81cb20e5ae3"},
                                               {Group::Education, "本科", "b53590c2-ab06-4d49-bade-5689f55f27ff"},
                                               {Group::Education, "硕士", "0ebe3885-d40d-46e4-8c56-2715f2ead801"},
                                               {Group::Education, "博士", "b6fd831c-8c0b-4a11-8201-e899b8160cf9"},
                                               {Group::Assets, "有车", "178f3c85-abde-4a8d-a90d-57a21e43c88a"},
                                               {Group::Assets, "有房", "76d65178-739e-420b-8486-d9cf2cd0119e"}};
  return kOptions;
}

// The requirementType stored with each chosen record; a value outside the four groups gives an
// empty word.
const char* ITIRequirementView::typeWord(Group group) {
  switch (group) {
    case Group::Sex:
      return "SEX";
    case Group::Age:
      return "AGE";
    case Group::Education:
      return "EDUCATION";
    case Group::Assets:
      return "FIXEDASSETS";
  }
  return "";
}

// Searches linearly by group and by tilde-normalised label; returns nothing for 不限, for a label of
// another group, or for unknown text.
std::optional<ITIRequirementView::Option> ITIRequirementView::optionFor(Group group, std::string_view label) {
  const std::string wanted = fullWidthTilde(label);
  for (const Option& option : options()) {
    if (option.group == group && wanted == option.label) return option;
  }
  return std::nullopt;
}

// The view has a fixed height of 520 points; loadData runs after build, so showSelection finds the
// buttons and marks 不限 in every group.
std::shared_ptr<ITIRequirementView> ITIRequirementView::initCustomView() {
  auto view = plat::makeView<ITIRequirementView>("requeirView");
  view->setFrame(Rect(0, 0, plat::Screen::current().bounds().width(), 520));
  view->build();
  view->loadData();
  return view;
}

// Clears the selection and shows 不限 chosen in every group; the groups' folded flags are left as
// they are.
void ITIRequirementView::loadData() {
  requirementModelArray.clear();
  foldViewBool = false;
  for (Group g : {Group::Sex, Group::Age, Group::Education, Group::Assets}) showSelection(g);
}

void ITIRequirementView::build() {
  // The header and button handlers capture weak, so the view's own subviews do not keep it alive.
  auto me = self<ITIRequirementView>();
  std::weak_ptr<ITIRequirementView> weak = me;
  baseScrollView = plat::makeView<plat::ScrollView>("baseScrollView", bounds());
  addSubview(baseScrollView);
  for (const GroupLook& look : kGroups) {
    GroupViews& g = groups_[indexOf(look.group)];
    const std::string stem = look.name;
    g.header = plat::makeView<plat::View>(stem + "HeadView", Rect(0, 0, bounds().width(), kHeaderHeight));
    auto title = plat::makeView<plat::Label>(stem + "TitleLbl", Rect(15, 0, 200, kHeaderHeight));
    title->setText(look.title);
    g.header->addSubview(title);
    g.stateImage = plat::makeView<plat::ImageView>(stem + "StateImage", Rect(bounds().width() - 35, 10, 20, 20));
    g.stateImage->setImage(plat::Image::named("issued_icon_open"));
    g.header->addSubview(g.stateImage);
    const Group group = look.group;
    g.header->addGestureRecognizer(
        std::make_shared<plat::TapGestureRecognizer>([weak, group](plat::GestureRecognizer&) {
          if (auto view = weak.lock()) view->foldOrOpenView(group);
        }));
    baseScrollView->addSubview(g.header);

    std::vector<std::string> labels{kUnlimited};
    for (const Option& option : options()) {
      if (option.group == group) labels.emplace_back(option.label);
    }
    // Fixed assets show 有房 before 有车.
    if (group == Group::Assets) std::swap(labels[1], labels[2]);
    // The row count rounds up: age has 不限 and five options, so (6 + 3) / 4 = 2 rows and a grid 2 ×
    // 46 = 92 points tall; sex, with three labels, needs one row.
    const size_t rows = (labels.size() + kButtonsPerRow - 1) / kButtonsPerRow;
    g.options = plat::makeView<plat::View>(
        stem + "OptionsView", Rect(0, 0, bounds().width(), static_cast<double>(rows) * (kButtonHeight + kButtonGap)));
    for (size_t i = 0; i < labels.size(); ++i) {
      const std::string identifier = i == 0 ? stem + "UnlimitedBtn" : stem + "Btn" + std::to_string(i);
      // Button i sits at column i % 4 and row i / 4, so age's sixth button, i = 5, is at x = 15 +
      // 90 = 105 and y = 46.
      auto button = plat::makeView<plat::Button>(
          identifier,
          Rect(15 + static_cast<double>(i % kButtonsPerRow) * (kButtonWidth + kButtonGap),
               static_cast<double>(i / kButtonsPerRow) * (kButtonHeight + kButtonGap), kButtonWidth, kButtonHeight));
      button->setTitle(labels[i]);
      button->setTitleColor(plat::Color::black());
      button->addTarget(
          [weak, group](plat::Control& sender) {
            auto view = weak.lock();
            if (!view) return;
            // The handler passes the button's title, not its index, so each handler finds the
            // option by its label.
            const std::string text = static_cast<plat::Button&>(sender).currentTitle();
            switch (group) {
              case Group::Sex:
                return view->sexTouchUpInside(text);
              case Group::Age:
                return view->ageTouchUpInside(text);
              case Group::Education:
                return view->recordTouchUpInside(text);
              case Group::Assets:
                return view->assetsOtherTouchUpInside(text);
            }
          },
          plat::kControlEventTouchUpInside);
      g.options->addSubview(button);
      g.buttons.push_back(button);
    }
    baseScrollView->addSubview(g.options);
  }
  // Its frame is set by relayout, below the last group.
  sendRequirementBtn = plat::makeView<plat::Button>("sendRequirementBtn");
  sendRequirementBtn->setTitle(std::string("发布"));
  sendRequirementBtn->setTitleColor(plat::Color::black());
  sendRequirementBtn->addTarget(me, &ITIRequirementView::requirementBtnSender, plat::kControlEventTouchUpInside);
  baseScrollView->addSubview(sendRequirementBtn);
  relayout();
}

// Stacks the groups top to bottom: each header, then its grid only when unfolded; a folded grid is
// hidden and left at the y where it would start. The publish button goes 10 points below the last
// group, and the content height leaves 10 more points under it.
void ITIRequirementView::relayout() {
  const double width = bounds().width();
  double y = 0;
  for (GroupViews& g : groups_) {
    g.header->setFrame(Rect(0, y, width, kHeaderHeight));
    y += kHeaderHeight;
    g.options->setHidden(g.folded);
    g.options->setFrame(Rect(0, y, width, g.options->bounds().height()));
    if (!g.folded) y += g.options->bounds().height();
  }
  sendRequirementBtn->setFrame(Rect(15, y + 10, width - 30, kConfirmHeight));
  baseScrollView->setContentSize({0, y + 20 + kConfirmHeight});
}

void ITIRequirementView::layoutSubviews() {
  plat::View::layoutSubviews();
  // Keeps the scroll area matching the view whenever the view's layout changes.
  if (baseScrollView) baseScrollView->setFrame(bounds());
}

void ITIRequirementView::didMoveToWindow() {
  // Applies requirementArray once, the first time the view is in a window with records to apply.
  // The records go through the tap handlers, so in the toggling groups an identifier listed twice
  // ends up unselected.
  if (!window() || storedApplied_ || requirementArray.empty()) return;
  storedApplied_ = true;
  for (const ITRequirements& record : requirementArray) {
    screenRequeritmentId(record.requirementId, record.requirementName);
  }
}

void ITIRequirementView::setBtnTitle(const std::optional<std::string>& title) {
  // An absent or empty title gives 确定; the normal and highlighted states get the same text.
  const std::string text = title && !title->empty() ? *title : std::string("确定");
  sendRequirementBtn->setTitle(text, plat::kControlStateNormal);
  sendRequirementBtn->setTitle(text, plat::kControlStateHighlighted);
}

std::string ITIRequirementView::getRequirement() const {
  // Two chosen records give their identifiers joined by one ";" in the order chosen; no record
  // gives an empty string.
  std::string demand;
  for (size_t i = 0; i < requirementModelArray.size(); ++i) {
    demand += requirementModelArray[i].requirementId;
    if (i + 1 < requirementModelArray.size()) demand += ";";
  }
  return demand;
}

bool ITIRequirementView::removeRequirementArray(const std::string& identifier) {
  bool removed = false;
  // Walks backwards so that erasing does not skip the next entry; every copy of the identifier is
  // removed, and the result says whether any was.
  for (size_t i = requirementModelArray.size(); i-- > 0;) {
    if (requirementModelArray[i].requirementId == identifier) {
      requirementModelArray.erase(requirementModelArray.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

void ITIRequirementView::sexTouchUpInside(const std::string& text) {
  std::optional<Option> option = optionFor(Group::Sex, text);
  // A label of no option is skipped: no record without an identifier.
  if (!option && text != kUnlimited) return;
  // Sex takes one choice: both options are removed before the new one is added, so tapping the
  // chosen one again keeps it, and 不限 only clears the group.
  for (const Option& o : options()) {
    if (o.group == Group::Sex) removeRequirementArray(o.identifier);
  }
  if (option) {
    ITRequirements record;
    record.requirementId = option->identifier;
    record.requirementName = text;
    record.requirementType = typeWord(Group::Sex);
    requirementModelArray.push_back(std::move(record));
  }
  showSelection(Group::Sex);
}

void ITIRequirementView::ageTouchUpInside(const std::string& text) { multipleChoice(Group::Age, text); }
void ITIRequirementView::recordTouchUpInside(const std::string& text) { multipleChoice(Group::Education, text); }
void ITIRequirementView::assetsOtherTouchUpInside(const std::string& text) { multipleChoice(Group::Assets, text); }

// 不限 clears the group's options; any other label toggles its option, removing it if present and
// appending it otherwise. A label with no option returns without refreshing the buttons.
void ITIRequirementView::multipleChoice(Group group, const std::string& text) {
  if (text == kUnlimited) {
    for (const Option& o : options()) {
      if (o.group == group) removeRequirementArray(o.identifier);
    }
  } else {
    std::optional<Option> option = optionFor(group, text);
    if (!option) return;
    if (!removeRequirementArray(option->identifier)) {
      ITRequirements record;
      record.requirementId = option->identifier;
      record.requirementName = text;
      record.requirementType = typeWord(group);
      requirementModelArray.push_back(std::move(record));
    }
  }
  showSelection(group);
}

// Each option's button is selected exactly when the selection holds its identifier, and "不限" exactly when the group
// has none.
void ITIRequirementView::showSelection(Group group) {
  GroupViews& g = groups_[indexOf(group)];
  bool any = false;
  for (size_t i = 1; i < g.buttons.size(); ++i) {
    // Matching goes through each button's title, so the titles must stay the labels of options().
    std::optional<Option> option = optionFor(group, g.buttons[i]->currentTitle());
    const bool chosen =
        option && std::any_of(requirementModelArray.begin(), requirementModelArray.end(),
                              [&](const ITRequirements& r) { return r.requirementId == option->identifier; });
    g.buttons[i]->setSelected(chosen);
    any = any || chosen;
  }
  if (!g.buttons.empty()) g.buttons[0]->setSelected(!any);
  plat::log("ITIRequirementView::showSelection", "require_str -- " + getRequirement());
}

void ITIRequirementView::screenRequeritmentId(const std::string& identifier, const std::string& name) {
  // Finds the option with this identifier and replays a tap in its group with the given name; the
  // name must match the option's label, up to the tilde, or the handler skips it. An unknown
  // identifier does nothing.
  for (const Option& option : options()) {
    if (identifier != option.identifier) continue;
    switch (option.group) {
      case Group::Sex:
        return sexTouchUpInside(name);
      case Group::Age:
        return ageTouchUpInside(name);
      case Group::Education:
        return recordTouchUpInside(name);
      case Group::Assets:
        return assetsOtherTouchUpInside(name);
    }
  }
}

// A button is chosen when its label appears anywhere in its group's text from
// ITRequireAuthentication. The labels come from options(), so optionFor always finds them. In the
// sex group, a text holding both labels ends with 女 alone, since the second tap replaces the
// first.
void ITIRequirementView::setEditRequirementViewWithModel(const ITMyInviteInfo* model) {
  if (!model) return;
  const std::vector<ITRequirements>& list = model->requirements;
  // The texts are listed as Sex, Age, Education, Assets and are picked by indexOf, so they follow
  // the groups' values.
  const std::string texts[4] = {ITRequireAuthentication::sexRequireAuthenticationWithArray(list),
                                ITRequireAuthentication::ageRequireAuthenticationWithArray(list),
                                ITRequireAuthentication::educationRequireAuthenticationWithArray(list),
                                ITRequireAuthentication::propertyRequireAuthenticationWithArray(list)};
  // In the buttons' order: fixed assets 有房 before 有车.
  for (const GroupLook& look : kGroups) {
    GroupViews& g = groups_[indexOf(look.group)];
    const std::string& text = texts[indexOf(look.group)];
    for (size_t i = 1; i < g.buttons.size(); ++i) {
      const std::string label = g.buttons[i]->currentTitle();
      if (text.find(label) == std::string::npos) continue;
      screenRequeritmentId(optionFor(look.group, label)->identifier, label);
    }
  }
}

void ITIRequirementView::foldOrOpenView(Group group) {
  // Only this group's flag and icon change; relayout inside the animation moves every group below
  // it.
  GroupViews& g = groups_[indexOf(group)];
  g.folded = !g.folded;
  g.stateImage->setImage(plat::Image::named(g.folded ? "issued_icon_close" : "issued_icon_open"));
  plat::View::animate(std::chrono::milliseconds(250), [this] { relayout(); });
}

void ITIRequirementView::requirementBtnSender() {
  // The wizard's publishInvitaion saves the whole invitation; once the wizard is gone, the tap
  // does nothing.
  if (auto owner = invitaionDelegate.lock()) owner->publishInvitaion();
}
