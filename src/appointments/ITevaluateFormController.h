#pragma once
// What the venue and the person evaluation forms share: three rated dimensions whose points (0..100, whole) live in
// their labels, a read-only composite that follows their mean, an anonymous switch and a short text. An untouched
// form reads 100 everywhere ("100.00" for the composite), as its five full stars show. The text is sent trimmed at
// its ends, inner spaces and line breaks kept; a blank or too long text is refused before any call. Main thread
// only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ITBaseViewController.h"
#include "core/ITRateView.h"
#include "core/ITText.h"
#include "net/ITBaseResponse.h"
#include "platform/ui/TextView.h"

class ITTextView;

namespace plat {
class Button;
class Label;
class ScrollView;
}  // namespace plat

class ITevaluateFormController : public ITBaseViewController, public ITRateViewDelegate, public plat::TextViewDelegate {
 public:
  static constexpr const char* kCompositeType = "综合评价";
  static constexpr int kMaxTextLength = 200;

  // The three points and the composite as the labels read them.
  struct Scores {
    std::string first, second, third, composite;
  };

  void viewDidLoad() override;
  void rateViewDidUpdateRating(ITRateView& rateView, float rating) override;
  void didBeginEditing(plat::TextView& view) override;
  void didEndEditing(plat::TextView& view) override;
  void checkboxClick();
  void affirm();

  int evaluateType = 0;
  std::string inviteId;

  std::shared_ptr<plat::ScrollView> baseScrollView;
  std::shared_ptr<plat::Button> checkbox_btn;
  std::shared_ptr<plat::Button> affirmBtn;
  std::shared_ptr<ITTextView> formTextView;
  std::shared_ptr<ITRateView> formCompositeRate;
  std::shared_ptr<plat::Label> formCompositeLabel;
  std::array<std::shared_ptr<plat::Label>, 3> dimensionLabels;
  std::array<std::shared_ptr<plat::View>, 4> holders;  // composite first

 protected:
  // One rated dimension: its control's type, its caption, and the names of its label and star holder.
  struct Dimension {
    const char* type;
    const char* labelName;
    const char* viewName;
  };
  struct Names {
    const char* compositeLabel;
    const char* compositeView;
    const char* textView;
  };
  ITevaluateFormController(const std::string& title, Names names, std::array<Dimension, 3> dimensions);

  // The blocking save of this form's kind, made on the main thread from what the form holds at submit time and run
  // in the background.
  virtual std::function<ITBaseResponse()> saveTask(const Text& content, const Scores& scores,
                                                   const std::string& isCryptonym) const = 0;
  // After the success toast, before the form leaves.
  virtual void saved() {}

 private:
  void finished(const ITBaseResponse& reply);
  std::shared_ptr<ITRateView> starRow(bool canRate, const std::string& type);

  Names names_;
  std::array<Dimension, 3> dimensions_;
  bool editingGrown_ = false;
};
