/*
 * Shows one evaluation: avatar, name and day in a top row, the overall stars, three captioned star
 * rows and the full text. The views are laid out in viewDidLoad, which then fills them once from
 * model, so the opener must set model and type before the view loads. The page's type picks the
 * dimension captions and scores: "USER" uses attitude, punctuality and content, "SITE" uses
 * service, environment and traffic. Any other type leaves the placeholder captions and empty star
 * rows.
 */
#include "places/ITCommentdetailsViewController.h"

#include "core/ITTimeUtil.h"
#include "net/ITHttpImage.h"
#include "places/ITScoreStarsView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using plat::Rect;

ITCommentdetailsViewController::ITCommentdetailsViewController() { setTitle("评价详情"); }

void ITCommentdetailsViewController::viewDidLoad() {
  ITBaseViewController::viewDidLoad();
  auto& root = *view();
  root.setBackgroundColor(plat::Color::whiteColor());
  const double W = root.bounds().width();
  userImage = plat::makeView<plat::ImageView>("userImage", Rect(10, 10, 50, 50));
  userName = plat::makeView<plat::Label>("userName", Rect(70, 12, 180, 20));
  time = plat::makeView<plat::Label>("time", Rect(W - 110, 12, 100, 20));
  root.addSubview(userImage);
  root.addSubview(userName);
  root.addSubview(time);
  // Lays out one captioned star row: the caption at x 10, the 14-high stars at x 80, 3 points
  // lower, centred on the 20-high caption. The rows start at y 70 and are 26 apart.
  auto row = [&](const char* label, const char* stars, double y, std::shared_ptr<plat::Label>& caption,
                 std::shared_ptr<plat::View>& starView, const char* text) {
    caption = plat::makeView<plat::Label>(label, Rect(10, y, 60, 20));
    caption->setText(text);
    starView = plat::makeView<plat::View>(stars, Rect(80, y + 3, 100, 14));
    root.addSubview(caption);
    root.addSubview(starView);
  };
  row("synthesizelabel", "synthesizeScore", 70, synthesizelabel, synthesizeScore, "综合");
  row("mannerOrserveLabel", "mannerOrserveView", 96, mannerOrserveLabel, mannerOrserveView, "评分一");
  row("punctualityOrenvironmentLabel", "punctualityOrenvironmentView", 122, punctualityOrenvironmentLabel,
      punctualityOrenvironmentView, "评分二");
  row("trafficOrcontentLabel", "trafficOrcontentVIew", 148, trafficOrcontentLabel, trafficOrcontentVIew, "评分三");
  contentLabel = plat::makeView<plat::Label>("contentLabel", Rect(10, 180, W - 20, 200));
  contentLabel->setNumberOfLines(0);
  root.addSubview(contentLabel);
  // The only place the record is read; a later change to model is not shown unless setupData is
  // called again.
  setupData(model);
}

void ITCommentdetailsViewController::setupData(const ITCommentModel& comment) {
  // The avatar is loaded by the portrait's file name, with icon_user_man as the given default
  // picture.
  ITHttpImage::downloadImageUrl(ITHttpImage::getImageUrlByFileName(comment.fromUser.portrait, 1),
                                plat::Image::named("icon_user_man"), userImage);
  userName->setText(comment.fromUser.userName);
  // An empty time leaves the label blank rather than passing it to the date formatter.
  time->setText(comment.time.empty() ? std::string() : ITTimeUtil::dateToMMdd(comment.time));
  ITScoreStarsView::fill(*synthesizeScore, comment.score, false);
  // Pairs a caption with a pointer into the comment's score field; the pointers are valid only
  // during this call.
  struct Dimension {
    const char* caption;
    const std::string* score;
  };
  const Dimension* rows = nullptr;
  const Dimension user[] = {
      {"态度", &comment.attitudeScore}, {"守时", &comment.punctualScore}, {"内容", &comment.contentScore}};
  const Dimension site[] = {
      {"服务", &comment.serviceScore}, {"坏境", &comment.environmentScore}, {"交通", &comment.trafficScore}};
  // Matches the page's own type field, which the list sets from the record; if the type is neither
  // value, rows stays null and the three rows are left untouched.
  if (type == "USER") rows = user;
  if (type == "SITE") rows = site;
  if (rows) {
    const std::pair<plat::Label*, plat::View*> targets[] = {
        {mannerOrserveLabel.get(), mannerOrserveView.get()},
        {punctualityOrenvironmentLabel.get(), punctualityOrenvironmentView.get()},
        {trafficOrcontentLabel.get(), trafficOrcontentVIew.get()}};
    // Both tables and the target list hold exactly three entries, so the loop bound must change
    // with them.
    for (int i = 0; i < 3; ++i) {
      targets[i].first->setText(rows[i].caption);
      ITScoreStarsView::fill(*targets[i].second, *rows[i].score, false);
    }
  }
  contentLabel->setText(comment.content);
}
