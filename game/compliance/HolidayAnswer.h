#pragma once

#include <string_view>

namespace game {

// The holiday service's answer for today: whether it is a day on which minors may play, that is
// a public holiday or a Friday.
class HolidayAnswer {
  public:
    static constexpr int kFriday = 5;

    // Raises an EngineError naming what made the answer unusable.
    static HolidayAnswer Parse(std::string_view text);

    bool isPlayDay = false;
};

}  // namespace game
