#include <map>
#include <memory>

#include "core/ITEditingRule.h"
#include "core/UITextField+LimitLength.h"
#include "platform/foundation/Application.h"

namespace UITextFieldLimitLength {

namespace {

// The limit kept beside each field. The field's own actions hold it; the table only finds it again for a later
// call, so it forgets a field that has gone.
struct Limit {
  int length = 0;
  ITEditingRule::TypingState typing;
};

struct LimitTable {
  std::map<const plat::TextField*, std::weak_ptr<Limit>> limits;
};

std::shared_ptr<Limit> limitOf(const plat::TextField& field) {
  auto& limits = plat::Application::current().single<LimitTable>()->limits;
  std::erase_if(limits, [](const auto& entry) { return entry.second.expired(); });
  if (auto it = limits.find(&field); it != limits.end()) return it->second.lock();
  auto made = std::make_shared<Limit>();
  limits[&field] = made;
  return made;
}

void applyRule(plat::TextField& field, Limit& limit) {
  auto ruled = ITEditingRule::apply(field.text(), limit.length, field.hasMarkedText(), limit.typing);
  if (ruled && *ruled != field.text()) field.setText(*ruled);
}

}  // namespace

void limitTextLength(plat::TextField& field, int length) {
  std::shared_ptr<Limit> limit = limitOf(field);
  limit->length = length;
  // The field owns the action, so the action may refer to the field directly.
  plat::TextField* self = &field;
  field.addTarget(
      [self, limit](plat::Control& sender) {
        if (&sender == self) applyRule(*self, *limit);
      },
      plat::kControlEventEditingChanged);
}

void textFieldTextLengthLimit(plat::TextField& field, const plat::Control& sender) {
  if (&sender != &field) return;
  applyRule(field, *limitOf(field));
}

void textFieldLimitexpression(plat::TextField& field) { field.setText(ITEditingRule::withoutEmoji(field.text())); }

}  // namespace UITextFieldLimitLength
