#pragma once
// A row of a table view: a content view with the default labels and image made on first use, an accessory, the
// selected background, and while the table edits, the editing control and the delete button. The table places it and
// tells it its row; the cell reports taps and swipes back to its table. Main thread only.

#include <compare>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"

namespace plat {

class Label;
class ImageView;
class Button;
class TableView;

struct IndexPath {
  int section = 0;
  int row = 0;
  auto operator<=>(const IndexPath&) const = default;
};

enum class TableViewCellStyle { Default, Value1, Value2, Subtitle };
enum class TableViewCellAccessory { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };
enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
 public:
  explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = "");

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  TableViewCellStyle style() const { return style_; }
  View& contentView() { return *contentView_; }
  // Made on first use, inside the content view.
  Label& textLabel();
  Label& detailTextLabel();
  ImageView& imageView();
  TableViewCellAccessory accessoryType() const { return accessory_; }
  void setAccessoryType(TableViewCellAccessory a);
  const std::shared_ptr<View>& accessoryView() const { return accessoryView_; }
  void setAccessoryView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(TableViewCellSelectionStyle s) { selectionStyle_ = s; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  // Shown behind the content while the cell is selected.
  const std::shared_ptr<View>& selectedBackgroundView() const { return selectedBackground_; }
  void setSelectedBackgroundView(std::shared_ptr<View> view);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);
  bool isEditing() const { return editing_; }
  virtual void setEditing(bool editing, bool animated = false);
  // Called by the table just before dequeueReusableCell hands the cell out again.
  virtual void prepareForReuse();

  // The row the cell shows now, while it is in a table.
  std::optional<IndexPath> indexPath() const;
  TableView* tableView() const { return table_; }

  void layoutSubviews() override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;
  std::string describeDetails() const override;

 private:
  friend class TableView;
  void ensureDefaultParts();
  std::string reuseIdentifier_;
  TableViewCellStyle style_;
  std::shared_ptr<View> contentView_;
  std::shared_ptr<Label> textLabel_, detailTextLabel_;
  std::shared_ptr<ImageView> imageView_;
  TableViewCellAccessory accessory_ = TableViewCellAccessory::None;
  std::shared_ptr<View> accessoryView_;
  std::shared_ptr<View> selectedBackground_;
  std::shared_ptr<View> accessoryMark_;
  std::shared_ptr<Button> editingControl_;
  std::shared_ptr<Button> deleteButton_;
  TableViewCellSelectionStyle selectionStyle_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
  bool editing_ = false;
  TableView* table_ = nullptr;
  IndexPath path_;
  Point touchStart_;
  bool swiped_ = false;
};

}  // namespace plat
