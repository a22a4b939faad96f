#pragma once
// The requirement picker: what a partner must be, by sex (one choice), age, education and fixed assets (any
// subset), each group with its "不限" for no limit, folding headers and a confirm button that asks the owner to
// publish. The selection is a list of requirement records in the order the options were chosen; the demand string
// is their identifiers joined by ";". It has no server traffic of its own. Main thread only.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invitations/ITIInvitationDelegate.h"
#include "invitations/ITMyInviteInfo.h"
#include "invitations/ITRequirements.h"
#include "platform/ui/View.h"

namespace plat {
class Button;
class ImageView;
class Label;
class ScrollView;
}  // namespace plat

class ITIRequirementView : public plat::View {
 public:
  enum class Group { Sex, Age, Education, Assets };
  struct Option {
    Group group;
    const char* label;
    const char* identifier;
  };
  // The fourteen options in their fixed order; the server knows the same identifiers.
  static const std::vector<Option>& options();
  static const char* typeWord(Group group);

  static std::shared_ptr<ITIRequirementView> initCustomView();
  static std::shared_ptr<ITIRequirementView> init() { return initCustomView(); }
  // The reset: an empty selection, foldViewBool NO.
  void loadData();
  // Nothing or an empty text gives "确定".
  void setBtnTitle(const std::optional<std::string>& title);
  std::string getRequirement() const;
  std::vector<ITRequirements>& getRequirementArray() { return requirementModelArray; }
  // Shows the invitation's requirements as chosen; nothing for a record without requirements.
  void setEditRequirementViewWithModel(const ITMyInviteInfo* model);

  // The option handlers, by the option's label ("不限" for the group's no limit).
  void sexTouchUpInside(const std::string& text);
  void ageTouchUpInside(const std::string& text);
  void recordTouchUpInside(const std::string& text);
  void assetsOtherTouchUpInside(const std::string& text);
  // One stored record, its group found by its identifier and its option by its name; skipped when either is none.
  void screenRequeritmentId(const std::string& identifier, const std::string& name);
  // Removes every record with the identifier, last first; true when one was removed.
  bool removeRequirementArray(const std::string& identifier);
  // Folds an open group or opens a folded one; the selection is not touched.
  void foldOrOpenView(Group group);
  void requirementBtnSender();

  void layoutSubviews() override;
  void didMoveToWindow() override;

  std::vector<ITRequirements> requirementModelArray;
  // Records to show as chosen, applied once when the picker first shows.
  std::vector<ITRequirements> requirementArray;
  std::weak_ptr<ITIInvitationDelegate> invitaionDelegate;
  bool foldViewBool = false;

  std::shared_ptr<plat::ScrollView> baseScrollView;
  std::shared_ptr<plat::Button> sendRequirementBtn;

 private:
  struct GroupViews {
    std::shared_ptr<plat::View> header;
    std::shared_ptr<plat::ImageView> stateImage;
    std::shared_ptr<plat::View> options;
    std::vector<std::shared_ptr<plat::Button>> buttons;  // "不限" first
    bool folded = false;
  };
  void build();
  void multipleChoice(Group group, const std::string& text);
  void showSelection(Group group);
  void relayout();
  static std::optional<Option> optionFor(Group group, std::string_view label);

  std::array<GroupViews, 4> groups_;
  bool storedApplied_ = false;
};
