#pragma once
// The row of coloured certification badges shown wherever a person or an invitation appears: built once from a
// user's passed certifications or from an invitation's requirement list, laid out left to right from the row's
// top-left corner and wrapped at the screen's edge. Callers size and place it. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "accounts/ITUser.h"
#include "invitations/ITRequirements.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class ITauthenticationView : public plat::View {
 public:
  static std::shared_ptr<ITauthenticationView> autheenticationWithUserInfo(const ITUser& user);
  // An empty list stands for an absent one too.
  static std::shared_ptr<ITauthenticationView> autheenticationWithRequirementsArray(
      const std::vector<ITRequirements>& requirements);
  // A person's badges on a row that reads his requirement records: those the records stand for and those his
  // certification flags say, which his record carries whatever it keeps back of the records (a profile closed to the
  // reader holds back those of his sex, education and fixed assets, never his flags).
  static std::shared_ptr<ITauthenticationView> autheenticationWithPerson(const ITUser& user);

  // Each call adds its own set of subviews; a second call does not remove the first set.
  void setUserInfo(const ITUser& user);
  void setRequirementsArray(const std::vector<ITRequirements>& requirements);

  void createButtonsWithRealName(bool realName, bool realCar, bool realEstate, bool realEducation, bool referrer);
  std::shared_ptr<plat::Button> createButtonWithTitle(const std::string& title, double authX, double authY,
                                                      const plat::Color& color);

  const std::vector<ITRequirements>& requirementsArray() const { return requirementsArray_; }
  bool findCertification() const { return findCertification_; }
  void setFindCertification(bool on) { findCertification_ = on; }
  bool cerName() const { return cerName_; }
  void setCerName(bool on) { cerName_ = on; }
  bool cerEdu() const { return cerEdu_; }
  void setCerEdu(bool on) { cerEdu_ = on; }
  bool cerAssets() const { return cerAssets_; }
  void setCerAssets(bool on) { cerAssets_ = on; }
  // Only callers set this one; the row never does.
  bool realnameAttestation() const { return realnameAttestation_; }
  void setRealnameAttestation(bool on) { realnameAttestation_ = on; }

 private:
  void addNoCertificationText();
  // The badges the records stand for, and those the person's flags say when there is a person.
  void setRequirements(const std::vector<ITRequirements>& requirements, const ITUser* person);

  std::vector<ITRequirements> requirementsArray_;
  bool findCertification_ = false;
  bool cerName_ = false;
  bool cerEdu_ = false;
  bool cerAssets_ = false;
  bool realnameAttestation_ = false;
};
