#include "invitations/ITIRequirementView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using plat::Rect;

namespace {

struct Option {
  const char* type;
  const char* label;
  const char* id;
};

constexpr Option kOptions[] = {
    {"SEX", "男", "f076f3d1-bdda-4a2f-ab34-9256d6a7804b"},
    {"SEX", "女", "b86454f4-c186-42c8-8ea8-d82b26127cc7"},
    {"AGE", "18岁以下", "b3eecfa3-4b5a-46c1-9b7a-0f50cd542426"},
    {"AGE", "18～25岁", "1ef62c07-037b-45ef-9d37-59526458c41b"},
    {"AGE", "26～40岁", "fede112e-9598-425e-8545-c2f7871a0a4e"},
    {"AGE", "41～60岁", "36590ea1-f872-4e4d-a26c-b10b5c82fb0a"},
    {"AGE", "60岁以上", "1d50b7f3-e8d7-4179-9b78-a2738e1b88dd"},
    {"EDUCATION", "初高中", "2a62d11d-0b17-49a4-8d2b-c3fdec4b275b"},
    {"EDUCATION", "大专", "b5aab2ae-1b46-4689-9b23-d81cb20e5ae3"},
    {"EDUCATION", "本科", "b53590c2-ab06-4d49-bade-5689f55f27ff"},
    {"EDUCATION", "硕士", "0ebe3885-d40d-46e4-8c56-2715f2ead801"},
    {"EDUCATION", "博士", "b6fd831c-8c0b-4a11-8201-e899b8160cf9"},
    {"FIXEDASSETS", "有房", "76d65178-739e-420b-8486-d9cf2cd0119e"},
    {"FIXEDASSETS", "有车", "178f3c85-abde-4a8d-a90d-57a21e43c88a"},
};

}  // namespace

std::shared_ptr<ITIRequirementView> ITIRequirementView::initCustomView() {
  auto view = plat::makeView<ITIRequirementView>("requirementView", Rect(0, 0, 375, 500));
  view->build();
  return view;
}

void ITIRequirementView::build() {
  std::weak_ptr<ITIRequirementView> weak = std::static_pointer_cast<ITIRequirementView>(shared_from_this());
  double y = 10;
  std::string group;
  int column = 0;
  for (const auto& option : kOptions) {
    if (group != option.type) {
      group = option.type;
      column = 0;
      y += group == "SEX" ? 0 : 50;
    }
    auto button = plat::makeView<plat::Button>(std::string("option_") + option.id, Rect(15 + column * 88, y, 80, 36));
    button->setTitle(std::string(option.label));
    button->setTitleColor(plat::Color::black());
    std::string type = option.type, id = option.id;
    button->addTarget(
        [weak, type, id](plat::Control& sender) {
          if (auto self = weak.lock()) self->optionTapped(static_cast<plat::Button&>(sender), type, id);
        },
        plat::kControlEventTouchUpInside);
    addSubview(button);
    options_.push_back(button);
    ++column;
  }
  sendRequirementBtn = plat::makeView<plat::Button>("sendRequirementBtn", Rect(15, y + 60, 345, 44));
  sendRequirementBtn->setTitleColor(plat::Color::black());
  setBtnTitle("");
  sendRequirementBtn->addTarget(
      [weak](plat::Control&) {
        if (auto self = weak.lock()) self->requirementBtnSender();
      },
      plat::kControlEventTouchUpInside);
  addSubview(sendRequirementBtn);
}

void ITIRequirementView::setBtnTitle(const std::string& title) {
  sendRequirementBtn->setTitle(title.empty() ? std::string("确定") : title);
  sendRequirementBtn->setTitle(title.empty() ? std::string("确定") : title, plat::kControlStateHighlighted);
}

void ITIRequirementView::optionTapped(plat::Button& button, const std::string& type, const std::string& id) {
  auto& chosen = requirementModelArray;
  auto same = [&](const ITRequirements& r) { return r.requirementId == id; };
  if (std::any_of(chosen.begin(), chosen.end(), same)) {
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(), same), chosen.end());
    button.setSelected(false);
    return;
  }
  if (type == "SEX") {
    chosen.erase(std::remove_if(chosen.begin(), chosen.end(),
                                [](const ITRequirements& r) { return r.requirementType == "SEX"; }),
                 chosen.end());
    for (auto& other : options_) {
      if (other->currentTitle() == "男" || other->currentTitle() == "女") other->setSelected(false);
    }
  }
  ITRequirements record;
  record.requirementId = id;
  record.requirementName = button.currentTitle();
  record.requirementType = type;
  chosen.push_back(record);
  button.setSelected(true);
}

void ITIRequirementView::requirementBtnSender() {
  if (auto owner = invitaionDelegate.lock()) owner->publishInvitaion();
}
