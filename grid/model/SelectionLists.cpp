#include "grid/model/SelectionLists.h"

#include <algorithm>

namespace VnDBGrids {

void TVnBookmarkList::Clear() {
  FList.clear();
  FCache.clear();
  FCacheIndex = -1;
  FCacheFind = false;
}

void TVnBookmarkList::LinkActive(bool value) {
  FLinkActive = value;
  if (!value) Clear();
}

void TVnColumnList::Clear() {
  FList.clear();
  FCache = nullptr;
  FCacheIndex = -1;
  FCacheFind = false;
  FAutoRefresh = true;
}

void TVnColumnList::Remove(TVnColumn* column) {
  FList.erase(std::remove(FList.begin(), FList.end(), column), FList.end());
  if (FCache == column) {
    FCache = nullptr;
    FCacheIndex = -1;
  }
}

}  // namespace VnDBGrids
