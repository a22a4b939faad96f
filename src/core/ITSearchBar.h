#pragma once
// The one-line search field of the list and search pages: system font 15, a default placeholder, the magnifier
// button on the right, a 5-point inset on the left, and the editing rule (length limit, 11 by default, and the
// emoji filter) after each user change, after which its delegate is told. Main thread only.

#include <memory>

#include "core/ITEditingRule.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Object.h"
#include "platform/ui/TextField.h"

class ITSearchBar;

// Spelled so.
class ITSearchBarDeletage {
 public:
  virtual ~ITSearchBarDeletage() = default;
  virtual void searchButtonClicked(ITSearchBar& /*searchBar*/) {}
  virtual void searchBarTextChangeAction(ITSearchBar& /*searchBar*/) {}
};

class ITSearchBar : public plat::TextField {
 public:
  ITSearchBar();
  explicit ITSearchBar(const plat::Rect& frame);

  static std::shared_ptr<ITSearchBar> searchBar();

  void maxLength(int length) { maxLength_ = length; }
  int maxLengthValue() const { return maxLength_; }
  void setSearch(std::shared_ptr<const plat::Image> image);
  // Keeps the image only; what is drawn does not change.
  void setSearchBackground(std::shared_ptr<const plat::Image> image) { searchborderImage = std::move(image); }

  void tapClick();
  void textChangeAction(plat::Control& sender);
  void textFieldLimitexpression();

  plat::WeakRef<ITSearchBarDeletage> searchDelegate;
  std::shared_ptr<plat::ImageView> searchImage;
  std::shared_ptr<const plat::Image> searchborderImage;

 private:
  void initUI();
  int maxLength_ = 11;
  ITEditingRule::TypingState typing_;
};
