#pragma once
// One refresh of a salon page's list at a time. A search, a city or a day asked while a page of the list is still on
// its way is not dropped and does not race it: the refresh starts once that reply was shown, with the values current
// then. So the newest search is always the last one asked and a reply of an older search never overwrites a newer
// one's rows. Main thread only.

class ITBaseMJTableView;

class ITSalonRefreshTools {
 public:
  // Starts the list's refresh now, or after the reply on its way.
  void refresh(ITBaseMJTableView& list);
  // To be called after every reply of the list was shown.
  void replied(ITBaseMJTableView& list);

 private:
  bool pending_ = false;
};
