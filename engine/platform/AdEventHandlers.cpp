/*
 * Delivers advert events to the stored handlers, working on copies so that a handler may replace
 * itself or add others while it runs. Raising an event without a handler does nothing.
 */
#include "engine/platform/AdEventHandlers.h"

namespace eng {

void AdEventHandlers::RaiseImpressionRevenue(const std::string& data) const {
    if (const auto handler = impressionRevenue_) {
        handler(data);
    }
}

void AdEventHandlers::RaiseAdvertisingId(const std::string& id) const {
    if (const auto handler = advertisingId_) {
        handler(id);
    }
}

void AdEventHandlers::Raise(AdEvent event) const {
    const auto it = handlers_.find(event);
    if (it == handlers_.end()) {
        return;
    }
    // Appending to the live vector during the loop could reallocate it and invalidate the
    // iterators.
    const auto snapshot = it->second;
    for (const auto& handler : snapshot) {
        handler();
    }
}

std::size_t AdEventHandlers::HandlerCount(AdEvent event) const {
    const auto it = handlers_.find(event);
    return it == handlers_.end() ? 0 : it->second.size();
}

}  // namespace eng
