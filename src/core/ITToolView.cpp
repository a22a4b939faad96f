/*
 * Builds stand-alone views for list pages: tappable "more" footers, an empty-list footer, a titled
 * button, an animated picture, rows and strips of downloaded pictures, a price drawn as coloured
 * character tiles, and a configured star rating. Each builder sizes its view from the current
 * screen width and returns it finished for the caller to place. Taps reach the caller's action
 * through a gesture recognizer or a control target set here. Pictures are fetched through
 * ITHttpImage with a bundled placeholder image.
 */
#include "core/ITToolView.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "core/ITBaseButton.h"
#include "core/ITRateView.h"
#include "core/ITStringUtil.h"
#include "core/UIViewLinkmanTouch.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/TextValue.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

using plat::Color;
using plat::Rect;

namespace {

constexpr double kFooterHeight = 50;
const Color kLinkBlue = Color::rgb(91, 129, 189);

double screenWidth() { return plat::Screen::current().size().width; }

// A 50-point white strip across the screen with a 1-point grey line along its top. The whole strip
// carries the tap, not any one subview.
std::shared_ptr<plat::View> footerMore(plat::GestureRecognizer::Action action) {
  auto footer = std::make_shared<UIViewLinkmanTouch>(Rect(0, 0, screenWidth(), kFooterHeight));
  footer->setBackgroundColor(Color::whiteColor());
  auto line = std::make_shared<plat::View>(Rect(0, 0, screenWidth(), 1));
  line->setBackgroundColor(Color::rgb(237, 237, 237));
  footer->addSubview(line);
  footer->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(std::move(action)));
  return footer;
}

// Shows the fallback whenever ITStringUtil finds the title empty.
std::shared_ptr<plat::Label> footerLabel(const Rect &frame, const std::string &title, const char *fallback) {
  auto label = std::make_shared<plat::Label>(frame);
  label->setFont(plat::Font::system(15));
  label->setTextColor(kLinkBlue);
  label->setText(ITStringUtil::stringIsEmpty(title) ? std::string(fallback) : title);
  return label;
}

// Requests the record's file by its name and passes the named bundled image as the placeholder.
void loadPicture(const std::shared_ptr<plat::ImageView> &view, const ITImage &record, const char *placeholder) {
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(record.imageName, 1),
                                plat::Image::named(placeholder), view);
}

void makeRound(plat::ImageView &view) {
  view.setContentMode(plat::ContentMode::ScaleToFill);
  // Half the height as radius: a square view becomes a circle, a wider one a pill.
  view.layer().setCornerRadius(view.frame().height() / 2);
  view.setClipsToBounds(true);
}

// A picture of the record (a user's portrait while it loads) over its id, in a box of a row; the caption's frame
// follows from the picture's.
void addCaptionedPicture(plat::View &box, const Rect &pictureFrame, plat::ContentMode mode, bool round,
                         const ITImage &record, const std::function<Rect(const Rect &picture)> &captionFrame) {
  auto picture = std::make_shared<plat::ImageView>(pictureFrame);
  picture->setContentMode(mode);
  if (round) makeRound(*picture);
  loadPicture(picture, record, "icon_user_man");
  box.addSubview(picture);
  auto caption = std::make_shared<plat::Label>(captionFrame(picture->frame()));
  caption->setTextColor(Color::black());
  caption->setFont(plat::Font::system(12));
  caption->setTextAlignment(plat::TextAlignment::Center);
  caption->setText(record.imageId);
  box.addSubview(caption);
}

}  // namespace

std::shared_ptr<plat::View> ITToolView::toolTableViewFootermoreWithTargets(plat::GestureRecognizer::Action action,
                                                                           const std::string &title) {
  auto footer = footerMore(std::move(action));
  auto inner = std::make_shared<plat::View>();
  // The title sits 8 points from the left, and the arrow button fills the last 20 points of the
  // footer's width.
  inner->addSubview(footerLabel(Rect(8, 1, 100, kFooterHeight), title, "更多留言"));
  auto arrow = std::make_shared<plat::Button>(Rect(footer->frame().width() - 20, 1, 20, kFooterHeight));
  arrow->setImage(plat::Image::named("icon_right_highlight"));
  inner->addSubview(arrow);
  footer->addSubview(inner);
  return footer;
}

std::shared_ptr<plat::View> ITToolView::tableViewFooterMoreWithTargets(plat::GestureRecognizer::Action action,
                                                                       const std::string &title) {
  auto footer = footerMore(std::move(action));
  auto label = footerLabel(Rect(0, 0, 100, kFooterHeight), title, "更多评价");
  label->setTextAlignment(plat::TextAlignment::Center);
  // Centred on the footer's bounds, so it stays in the middle at any screen width.
  label->setCenter(footer->bounds().center());
  footer->addSubview(label);
  return footer;
}

std::shared_ptr<plat::View> ITToolView::toolTableViewemptymoreWithTargets(plat::GestureRecognizer::Action action,
                                                                          const std::string &title) {
  // Unlike the "more" footers, this is a plain View with a grey centred label and no separator
  // line.
  auto footer = std::make_shared<plat::View>(Rect(0, 0, screenWidth(), kFooterHeight));
  footer->setBackgroundColor(Color::whiteColor());
  auto label = std::make_shared<plat::Label>(Rect(0, 0, screenWidth(), kFooterHeight));
  label->setFont(plat::Font::system(15));
  label->setTextAlignment(plat::TextAlignment::Center);
  label->setTextColor(Color::rgb(103, 103, 103));
  label->setText(ITStringUtil::stringIsEmpty(title) ? std::string("尚未有人发言哦~") : title);
  footer->addSubview(label);
  // Given no action it is a plain view: nothing on it to tap.
  if (action) footer->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(std::move(action)));
  return footer;
}

std::shared_ptr<ITBaseButton> ITToolView::messageInfoBtnWithTargets(plat::Control::Action action,
                                                                    const std::string &title,
                                                                    const std::string &imageName) {
  // No frame is set, so the caller sizes and places the button. The action runs on touch-up
  // inside.
  auto button = std::make_shared<ITBaseButton>(plat::ButtonType::Custom);
  button->setTitle(title);
  button->setFont(plat::Font::system(15));
  button->setBackgroundImage(plat::Image::named(imageName));
  button->addTarget(std::move(action), plat::kControlEventTouchUpInside);
  return button;
}

void ITToolView::setupImageView(plat::ImageView &imageView,
                                std::vector<std::shared_ptr<const plat::Image>> animateArray, int duration,
                                int repeatCount) {
  imageView.setAnimationImages(std::move(animateArray));
  imageView.setContentMode(plat::ContentMode::ScaleAspectFit);
  // Duration is in whole seconds. Animation starts at once, even before the caller adds the view
  // anywhere.
  imageView.setAnimationDuration(std::chrono::seconds(duration));
  imageView.setAnimationRepeatCount(repeatCount);
  imageView.startAnimating();
}

std::shared_ptr<plat::View> ITToolView::setupInviteImageView(const std::vector<ITImage> &imageArray, int column,
                                                             int marginWidth, bool isRadius) {
  const float rowWidth = static_cast<float>(screenWidth() - marginWidth - 5);
  // A non-positive column count gives an empty zero-height row and avoids dividing by zero.
  if (column <= 0) return std::make_shared<plat::View>(Rect(0, 0, rowWidth, 0));
  // Square cells: a 375 screen, margin 20 and 5 columns give a 350-wide row and 70-point cells.
  // Each cell holds a 60-point picture at x 5 and a 10-high caption at y 60.
  const float cell = rowWidth / static_cast<float>(column);
  auto row = std::make_shared<plat::View>(Rect(0, 0, rowWidth, cell));
  // At most `column` pictures are placed, and further records are dropped.
  for (size_t i = 0; i < imageArray.size() && i < static_cast<size_t>(column); ++i) {
    auto box = std::make_shared<plat::View>(Rect(cell * static_cast<float>(i), 0, cell, cell));
    addCaptionedPicture(*box, Rect(5, 0, cell - 10, cell - 10), plat::ContentMode::ScaleAspectFit, isRadius,
                        imageArray[i], [cell](const Rect &p) { return Rect(0, p.height(), cell, 10); });
    row->addSubview(box);
  }
  return row;
}

std::shared_ptr<plat::View> ITToolView::setupsalonImageView(const std::vector<ITImage> &imageArray, int column,
                                                            int marginWidth, bool isRadius) {
  // No 5-point trim here; instead the row itself starts at x 5.
  const float rowWidth = static_cast<float>(screenWidth() - marginWidth);
  if (column <= 0) return std::make_shared<plat::View>(Rect(5, 0, rowWidth, 0));
  const float cell = rowWidth / static_cast<float>(column);
  // Ten points taller than a cell: a 375 screen, margin 15 and 4 columns give 90-point cells and a
  // 100-high row. Each box holds an 85-point picture with a caption 15 high filling the space
  // below it.
  auto row = std::make_shared<plat::View>(Rect(5, 0, rowWidth, cell + 10));
  const double rowHeight = row->frame().height();
  for (size_t i = 0; i < imageArray.size() && i < static_cast<size_t>(column); ++i) {
    auto box = std::make_shared<plat::View>(Rect(cell * static_cast<float>(i), 0, cell, rowHeight));
    addCaptionedPicture(*box, Rect(0, 0, cell - 5, cell - 5), plat::ContentMode::ScaleToFill, isRadius, imageArray[i],
                        [rowHeight](const Rect &p) { return Rect(0, p.height(), p.width(), rowHeight - p.height()); });
    row->addSubview(box);
  }
  return row;
}

std::shared_ptr<plat::View> ITToolView::setupInviteImageView(const std::vector<ITImage> &imageArray, int column,
                                                             int marginWidth, bool userInteractionEnabled,
                                                             plat::GestureRecognizer::Action action) {
  const float stripWidth = static_cast<float>(screenWidth() - marginWidth);
  // As in the other rows, no columns means an empty strip.
  if (column <= 0) return std::make_shared<plat::View>(Rect(0, 0, stripWidth, 0));
  const float cell = stripWidth / static_cast<float>(column);
  auto strip = std::make_shared<plat::View>(Rect(0, 0, stripWidth, cell));
  // Every record is placed, not only the first `column`, so records past the column count lie
  // beyond the strip's width.
  for (size_t i = 0; i < imageArray.size(); ++i) {
    // Pictures step by cell + 1 and are cell − 2 wide, which leaves 3 points between them; with
    // 100-point cells the second picture starts at x 101.
    auto picture = std::make_shared<plat::ImageView>(Rect((cell + 1) * static_cast<float>(i), 0, cell - 2, cell - 2));
    picture->setContentMode(plat::ContentMode::ScaleAspectFit);
    loadPicture(picture, imageArray[i], "icon_default_down");
    // The tag is the record's index, so the one action shared by all pictures can tell them apart.
    picture->setTag(static_cast<int>(i));
    picture->setUserInteractionEnabled(userInteractionEnabled);
    if (userInteractionEnabled) {
      // A photo that opens the browser is named by its place, as a finger finds it.
      picture->setIdentifier("inviteImage" + std::to_string(i));
      // Each picture gets its own recognizer, but all of them hold a copy of the same action.
      picture->addGestureRecognizer(std::make_shared<plat::TapGestureRecognizer>(action));
    }
    strip->addSubview(picture);
  }
  return strip;
}

std::shared_ptr<plat::View> ITToolView::numbertoPriceLabelViewWithnumber(double number, int marginHeight,
                                                                         std::optional<Color> bgColor, double font,
                                                                         bool radixpoint, bool decimalBool) {
  // Without radixpoint the number is truncated to a whole number, and 0 is used when wholeNumber
  // gives none.
  const std::string text = radixpoint ? ITStringUtil::formattingMoneyWithmoney(number, decimalBool)
                                      : std::to_string(plat::wholeNumber<int64_t>(std::trunc(number)).value_or(0));
  const std::u32string characters = plat::decodeUtf8(text);
  // An empty text builds nothing, and the caller gets a null view.
  if (characters.empty()) return nullptr;
  const Color colour = bgColor.value_or(Color::rgb(255, 174, 0));
  // A non-positive font size falls back to 18 points.
  const plat::Font typeface = plat::Font::system(font > 0 ? font : 18);

  auto currency = std::make_shared<plat::Label>(Rect());
  currency->setFont(typeface);
  currency->setTextColor(colour);
  currency->setText("￥");
  currency->sizeToFit();
  // The currency sign is sized to fit and pinned at the origin. Its height then sets the height of
  // the digits view and of the whole price.
  currency->setFrame(Rect(0, 0, currency->frame().width(), currency->frame().height()));

  auto digits = std::make_shared<plat::View>();
  double x = 0, tiles = 0;
  for (char32_t c : characters) {
    const std::string character = plat::toUtf8(std::u32string_view(&c, 1));
    auto tile = std::make_shared<plat::Label>();
    tile->setFont(typeface);
    tile->setText(character);
    tile->setTextAlignment(plat::TextAlignment::Center);
    tile->layer().setCornerRadius(3);
    tile->setClipsToBounds(true);
    // Each tile is as tall as its own character's fitted size, whatever the currency label's
    // height.
    const double height = tile->sizeThatFits({0, 0}).height;
    const bool isDigit = ITStringUtil::isPureInt(character);
    // Characters ITStringUtil takes as pure integers get 16-point white-on-colour tiles with
    // rounded corners. Any other character gets a 4-point tile drawn in the colour itself.
    const double width = isDigit ? 16 : 4;
    if (isDigit) {
      tile->setTextColor(Color::whiteColor());
      tile->setBackgroundColor(colour);
    } else {
      tile->setTextColor(colour);
    }
    tile->setFrame(Rect(x, 0, width, height));
    digits->addSubview(tile);
    // x advances by the width plus a 1-point gap, while tiles sums the widths only. For 12.5 with
    // a 4-point point tile, the tiles start at 0, 17, 34 and 39, and tiles becomes 52.
    x += width + 1;
    tiles += width;
  }
  const double digitsHeight = currency->frame().height();
  digits->setFrame(Rect(currency->frame().maxX(), 0, tiles, digitsHeight));
  // Vertically centred in marginHeight. The width adds one point per character to the currency
  // width and tiles, which is 56 beyond the sign for 12.5.
  auto price = std::make_shared<plat::View>(
      Rect(0, (marginHeight - digitsHeight) / 2,
           currency->frame().width() + tiles + static_cast<double>(characters.size()), digitsHeight));
  price->addSubview(currency);
  price->addSubview(digits);
  return price;
}

std::shared_ptr<ITRateView> ITToolView::addRateViewWithrating(float rating, bool canRate, double starSize,
                                                              std::weak_ptr<ITRateViewDelegate> delegate) {
  auto rateView = ITRateView::rateViewWithRating(0);
  rateView->setTag(88888);
  // rating / 20 maps the caller's value onto the view's scale, so 90 becomes 4.5.
  rateView->setRating(rating / 20);
  // A star size of 0 means 17.
  rateView->setStarSize(starSize != 0 ? starSize : 17);
  // Held weakly, so the view does not keep its delegate alive.
  rateView->setDelegate(std::move(delegate));
  rateView->setStep(0.1f);
  rateView->setStarFillMode(1);
  rateView->setCanRate(canRate);
  rateView->setHidden(false);
  rateView->setStarNormalColor(Color::rgb(246, 246, 246));
  rateView->setStarFillColor(Color::rgb(253, 147, 12));
  rateView->setStarBorderColor(Color::rgb(252, 159, 29));
  return rateView;
}
