#pragma once
// What the car, house, education and name certification pages share: each puts the certification form on screen
// with its kind's texts, shows its stored record in it, answers the form and saves the built record through the
// certification service; a saved record is marked under review and edited, and the page goes back. The record is
// one of the result the page was given, shared with the page that gave it. Main thread only.

#include <memory>
#include <string>

#include "accounts/ITBaseCertificationView.h"
#include "accounts/ITCertificationResult.h"
#include "core/ITBaseViewController.h"
#include "net/ITBaseResponse.h"

class ITCertFormViewController : public ITBaseViewController, public ITBaseCertificationViewDelegate {
 public:
  enum class Kind { Name = 0, Car = 1, House = 2, Education = 3 };

  void viewDidLoad() override;
  // Pops the page, animated.
  void back();

  void itBaseCertificationViewDelegateConfirmSender(std::string& text) override;
  void itBaseCertificationViewDelegateUpdownDone(const ITCertification& record) override;
  void itBaseCertificationViewDelegateUpdownFail() override;

  // The page's record inside the shared result.
  ITCertification& certification() { return (*result_).*record_; }

  std::string userId;
  std::shared_ptr<ITBaseCertificationView> baseCertificationView;

 protected:
  // `result` null: the page has a record of its own that nobody else sees.
  ITCertFormViewController(Kind kind, std::shared_ptr<ITCertificationResult> result);
  // After the complete toast of a successful save.
  virtual void afterSave();

  Kind kind_;

 private:
  void fillForm();
  // Runs in the background: it takes the kind and the user as values, never from the page.
  static ITBaseResponse save(Kind kind, const std::string& userId, const ITCertification& record);
  // The saved fields of `saved` into the page's record, marked under review (and edited, but for the name page,
  // whose record is marked when its toast ends).
  static void saved(Kind kind, ITCertification& record, const ITCertification& saved);

  std::shared_ptr<ITCertificationResult> result_;
  ITCertification ITCertificationResult::*record_;
};
