#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/AdBridge.h"

namespace eng {

// The handlers a bridge keeps, for bridges to share: one per text event, a list per plain
// event. A raise calls the handlers present when it began, so a handler may add others.
class AdEventHandlers {
  public:
    void SetImpressionRevenueHandler(AdTextHandler handler) {
        impressionRevenue_ = std::move(handler);
    }
    void SetAdvertisingIdHandler(AdTextHandler handler) { advertisingId_ = std::move(handler); }
    void Add(AdEvent event, AdEventHandler handler) {
        handlers_[event].push_back(std::move(handler));
    }

    void RaiseImpressionRevenue(const std::string& data) const;
    void RaiseAdvertisingId(const std::string& id) const;
    void Raise(AdEvent event) const;

    std::size_t HandlerCount(AdEvent event) const;

  private:
    AdTextHandler impressionRevenue_;
    AdTextHandler advertisingId_;
    std::map<AdEvent, std::vector<AdEventHandler>> handlers_;
};

}  // namespace eng
