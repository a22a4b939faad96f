/*
 * A single pending flag holds back a refresh asked during a header or footer load until replied
 * sees that both loads have finished.
 */
#include "salons/ITSalonRefreshTools.h"

#include "core/ITBaseMJTableView.h"
#include "platform/ui/Refresh.h"

namespace {

bool loading(ITBaseMJTableView& list) {
  const auto* header = list.refreshHeader();
  const auto* footer = list.refreshFooter();
  return (header && header->isRefreshing()) || (footer && footer->isRefreshing());
}

}  // namespace

void ITSalonRefreshTools::refresh(ITBaseMJTableView& list) {
  if (loading(list)) {
    pending_ = true;
    return;
  }
  // Clearing the flag here keeps a later replied from starting a second refresh.
  pending_ = false;
  list.beginRefreshingHeader();
}

void ITSalonRefreshTools::replied(ITBaseMJTableView& list) {
  // With nothing pending, or with a load still running, a reply starts nothing. Several asks
  // during one load still give only one refresh.
  if (!pending_ || loading(list)) return;
  pending_ = false;
  list.beginRefreshingHeader();
}
