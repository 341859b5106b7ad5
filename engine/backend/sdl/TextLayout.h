#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Breaks UTF-8 text into lines no wider than `maxWidth` (as `measure` reports widths), or only
// at line feeds when maxWidth <= 0. Chinese, Japanese and Korean text may break between any two
// characters (never before closing punctuation such as "，" or "。", never after an opening one
// such as "「"); other text breaks at spaces, and a word longer than a line breaks between its
// characters. Spaces at a break are dropped.
std::vector<std::string> BreakLines(std::string_view text, int maxWidth,
                                    const std::function<int(std::string_view)>& measure);

}  // namespace eng
