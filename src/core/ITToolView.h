#pragma once
// The small assemblies that detail pages and list cells build again and again:
// list footers, a styled action button, a looping frame animation, rows of
// portraits with captions, a strip of pictures, a price drawn digit by digit on
// coloured tiles, and the five-star rating control. Class operations only, no
// state: each returns a new view or configures the one it is given. Main thread
// only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ITImage.h"
#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/GestureRecognizer.h"

namespace plat {
class Image;
class ImageView;
class View;
}  // namespace plat
class ITBaseButton;
class ITRateView;
class ITRateViewDelegate;

class ITToolView {
 public:
  // Footers 50 high across the screen whose whole area calls `action` with its
  // tap recogniser. Left-aligned "更多留言" unless a title is given, with an
  // arrow at the right.
  static std::shared_ptr<plat::View> toolTableViewFootermoreWithTargets(plat::GestureRecognizer::Action action,
                                                                        const std::string &title);
  // Centred "更多评价" unless a title is given.
  static std::shared_ptr<plat::View> tableViewFooterMoreWithTargets(plat::GestureRecognizer::Action action,
                                                                    const std::string &title);
  // For an empty list: "尚未有人发言哦~" unless a title is given. Without an action it takes no taps.
  static std::shared_ptr<plat::View> toolTableViewemptymoreWithTargets(plat::GestureRecognizer::Action action,
                                                                       const std::string &title);

  // A custom button with the title and the named background image; the caller
  // sets the frame.
  static std::shared_ptr<ITBaseButton> messageInfoBtnWithTargets(plat::Control::Action action, const std::string &title,
                                                                 const std::string &imageName);

  // Makes the view loop through the images, aspect-fit, `duration` seconds a
  // round, `repeatCount` rounds (0: for ever).
  static void setupImageView(plat::ImageView &imageView, std::vector<std::shared_ptr<const plat::Image>> animateArray,
                             int duration, int repeatCount);

  // One row of at most `column` portraits with their captions (the records'
  // imageId), as wide as the screen less the margin. No columns give an empty
  // view of height 0.
  static std::shared_ptr<plat::View> setupInviteImageView(const std::vector<ITImage> &imageArray, int column,
                                                          int marginWidth, bool isRadius);
  // The same in the salon pages' geometry.
  static std::shared_ptr<plat::View> setupsalonImageView(const std::vector<ITImage> &imageArray, int column,
                                                         int marginWidth, bool isRadius);
  // A strip of every record's picture, each image view tagged with its index
  // and, when tappable, calling `action` with its tap recogniser. No columns
  // give an empty view of height 0.
  static std::shared_ptr<plat::View> setupInviteImageView(const std::vector<ITImage> &imageArray, int column,
                                                          int marginWidth, bool userInteractionEnabled,
                                                          plat::GestureRecognizer::Action action);

  // "￥" and one tile per character of the number (or of its money text with
  // decimals), centred in a row of `marginHeight`; nothing when the text is
  // empty.
  static std::shared_ptr<plat::View> numbertoPriceLabelViewWithnumber(double number, int marginHeight,
                                                                      std::optional<plat::Color> bgColor, double font,
                                                                      bool radixpoint, bool decimalBool);

  // Stars for a score of 0 to 100 (score / 20 stars), settable by touch when
  // `canRate`; star size 17 unless given.
  static std::shared_ptr<ITRateView> addRateViewWithrating(float rating, bool canRate, double starSize,
                                                           std::weak_ptr<ITRateViewDelegate> delegate);
};
