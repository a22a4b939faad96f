/*
 * Builds a fixed 120 by 150 product tile, fills it from one product and reports taps on its
 * picture by the tile's indexPath. The owner sets indexPath and delegate; with no delegate, or one
 * already gone, a tap does nothing.
 */
#include "places/ITProduceCollectionCell.h"

#include "core/ITBaseLabel.h"
#include "core/ITStringUtil.h"
#include "net/ITHttpImage.h"
#include "platform/foundation/Utf.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using plat::Rect;

ITProduceCollectionCell::ITProduceCollectionCell() : plat::View(Rect(0, 0, kWidth, kHeight)) {
  productImage = plat::makeView<plat::ImageView>("productImage", Rect(5, 0, kWidth - 10, 80));
  // The picture is enabled for touches so that its tap recognizer can fire.
  productImage->setUserInteractionEnabled(true);
  auto recognizer = std::make_shared<plat::TapGestureRecognizer>();
  recognizer->addTarget([this](plat::GestureRecognizer&) { tap(); }, this);
  productImage->addGestureRecognizer(recognizer);
  productName = plat::makeView<plat::Label>("productName", Rect(5, 84, kWidth - 10, 20));
  oldprice = plat::makeView<ITBaseLabel>("oldprice", Rect(5, 106, kWidth - 10, 18));
  oldprice->setFont(plat::Font::system(12));
  newprice = plat::makeView<plat::Label>("newprice", Rect(5, 126, kWidth - 10, 20));
  addSubview(productImage);
  addSubview(productName);
  addSubview(oldprice);
  addSubview(newprice);
}

void ITProduceCollectionCell::setModels(const ITProduces& model) {
  models = model;
  ITHttpImage::downloadImageUrl(ITHttpImage::getImagesellerUrlByFileName(model.productImageName, 2),
                                plat::Image::named("keepan_icon_shop"), productImage);
  productName->setText(model.productName);
  oldprice->setEnabled(false);
  oldprice->setStrikeThroughEnabled(true);
  oldprice->setText("原价:￥" + ITStringUtil::stringToIsEmpty2(model.originalPrice) + "元");
  const std::string prefix = "邀约价:￥";
  const std::string amount = ITStringUtil::stringToIsEmpty2(model.presentPrice) + "元";
  // Attributed runs are measured in UTF-16 units, not bytes: "邀约价:￥" is 5 units but 13 UTF-8
  // bytes, so byte sizes would misplace the red run.
  const size_t prefixUnits = plat::utf16Length(prefix);
  plat::AttributedString text;
  text.text = prefix + amount;
  // The prefix keeps the label's colour at 12 points; the amount, the price followed by 元, is red
  // at 13 points.
  text.runs.push_back({plat::TextRange{0, prefixUnits}, std::nullopt, plat::Font::system(12)});
  text.runs.push_back(
      {plat::TextRange{prefixUnits, plat::utf16Length(amount)}, plat::Color::rgb(255, 0, 0), plat::Font::system(13)});
  newprice->setAttributedText(text);
}

void ITProduceCollectionCell::tap() {
  // The delegate is held weakly, so a tile whose delegate is gone ignores the tap.
  if (auto d = delegate.lock()) d->productImageClick(indexPath);
}
