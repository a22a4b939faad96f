/*
 * Configures a text field as a search field. Both constructors run initUI, which sets the look and
 * the right-hand and left-hand views and registers the editing-changed action. Each edit passes
 * through ITEditingRule::apply, using maxLength_, the marked-text state and the typing_ state kept
 * across calls. The field's text is replaced only if the rule changes it, and then searchDelegate
 * is told. A tap anywhere on the right-hand container calls tapClick.
 */
#include "core/ITSearchBar.h"

#include "core/ITEditingRule.h"
#include "platform/graphics/Image.h"
#include "platform/ui/GestureRecognizer.h"

ITSearchBar::ITSearchBar() { initUI(); }

ITSearchBar::ITSearchBar(const plat::Rect& frame) : plat::TextField(frame) { initUI(); }

std::shared_ptr<ITSearchBar> ITSearchBar::searchBar() { return std::make_shared<ITSearchBar>(plat::Rect()); }

void ITSearchBar::initUI() {
  setFont(plat::Font::system(15));
  // A placeholder that is already set is kept.
  if (placeholder().empty()) setPlaceholder("姓名 / 手机号 / 关键字");
  setBackground(plat::Image::named("search_image_border"));
  setBackgroundColor(plat::Color::clear());
  // Holds the image that was just set as the background.
  searchborderImage = background();
  setKeyboardType(plat::KeyboardType::Twitter);
  setReturnKeyType(plat::ReturnKeyType::Search);
  setEnablesReturnKeyAutomatically(true);
  // The field owns its actions, so they may refer to it directly.
  addTarget([this](plat::Control& sender) { textChangeAction(sender); }, plat::kControlEventEditingChanged, this);

  auto container = std::make_shared<plat::View>(plat::Rect(0, 0, 35, 48));
  container->setBackgroundColor(plat::Color::clear());
  // Centred vertically in the 48-point container: (48 - 20) / 2 = 14.
  searchImage = plat::makeView<plat::ImageView>("searchImage", plat::Rect(0, (48 - 20) / 2.0, 20, 20));
  searchImage->setImage(plat::Image::named("search_image"));
  searchImage->setUserInteractionEnabled(true);
  container->addSubview(searchImage);
  // The recognizer sits on the container, not on the icon, so the whole 35 x 48 area triggers the
  // search.
  container->addGestureRecognizer(
      std::make_shared<plat::TapGestureRecognizer>([this](plat::GestureRecognizer&) { tapClick(); }));
  setRightView(container);
  setRightViewMode(plat::TextFieldViewMode::Always);

  setLeftView(std::make_shared<plat::View>(plat::Rect(0, 0, 5, 30)));
  setLeftViewMode(plat::TextFieldViewMode::Always);
}

void ITSearchBar::setSearch(std::shared_ptr<const plat::Image> image) { searchImage->setImage(std::move(image)); }

void ITSearchBar::tapClick() {
  if (auto delegate = searchDelegate.lock()) delegate->searchButtonClicked(*this);
}

void ITSearchBar::textChangeAction(plat::Control&) {
  auto ruled = ITEditingRule::apply(text(), maxLength_, hasMarkedText(), typing_);
  // When the rule gives no result, the text is left as it is and the delegate is not told.
  if (!ruled) return;
  // The text is written back only when the rule changed it.
  if (*ruled != text()) setText(*ruled);
  if (auto delegate = searchDelegate.lock()) delegate->searchBarTextChangeAction(*this);
}

// Strips emoji only. It applies no length limit and does not tell the delegate.
void ITSearchBar::textFieldLimitexpression() { setText(ITEditingRule::withoutEmoji(text())); }
