/*
 * Sends a point-of-interest search to the MapVendor and delivers its answer later on the main
 * loop. The searcher owns a shared State holding a pointer back to it and the delegate. The posted
 * task keeps only a weak reference to that State, and the destructor clears the back pointer, so
 * an answer that arrives after the searcher is gone reaches no one.
 */
#include "platform/standins/map/PoiSearch.h"

#include <nlohmann/json.hpp>

#include "platform/foundation/Application.h"
#include "platform/foundation/MainLoop.h"
#include "platform/standins/map/MapVendor.h"

namespace plat {

// The back pointer is set here and cleared in the destructor; the posted answer checks it before
// calling the delegate.
PoiSearch::PoiSearch() : state_(std::make_shared<State>()) { state_->owner = this; }

PoiSearch::~PoiSearch() { state_->owner = nullptr; }

void PoiSearch::setDelegate(std::weak_ptr<PoiSearchDelegate> delegate) { state_->delegate = std::move(delegate); }

bool PoiSearch::poiSearchInCity(const CitySearchOption& option) {
  auto& vendor = MapVendor::shared();
  // The request is logged with its four option fields as JSON before the vendor answers it.
  vendor.record("poiSearchInCity", nlohmann::json{{"pageIndex", option.pageIndex},
                                                  {"pageCapacity", option.pageCapacity},
                                                  {"city", option.city},
                                                  {"keyword", option.keyword}}
                                       .dump());
  // The answer is a pair of the result and an error code, which the delegate receives unchanged.
  auto answer = vendor.poiSearchInCity(option);
  Application::current().mainLoop().post([weak = std::weak_ptr(state_), answer = std::move(answer)] {
    auto state = weak.lock();
    if (!state || !state->owner) return;
    if (auto delegate = state->delegate.lock()) delegate->onGetPoiResult(state->owner, answer.first, answer.second);
  });
  // Always true here; any failure reaches only the delegate, as the error code.
  return true;
}

}  // namespace plat
