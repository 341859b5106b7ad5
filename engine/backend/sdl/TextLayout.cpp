/*
 * Breaks UTF-8 text into lines that fit a width, as judged by the caller's measuring function.
 * BreakLines cuts the text at newlines, Segments cuts each paragraph into pieces to keep whole,
 * and a LineBreaker made for that paragraph packs them greedily, adding finished lines to the
 * shared result. A piece too wide for a line of its own is split between characters. Pieces are
 * views into the caller's text, while the returned lines are copies.
 */
#include "engine/backend/sdl/TextLayout.h"

#include <cstdint>

namespace eng {

namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;  // bytes
};

// A malformed byte counts as one character of its own, so nothing is ever lost or looped on.
CodePoint Decode(std::string_view s, std::size_t at) {
    // Reads s[at] unchecked, so `at` must be below s.size(); only the bytes after it are
    // bounds-checked.
    const auto b0 = static_cast<unsigned char>(s[at]);
    auto continuation = [&](std::size_t i) {
        return at + i < s.size() && (static_cast<unsigned char>(s[at + i]) & 0xC0) == 0x80;
    };
    auto bits = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[at + i]) & 0x3F);
    };
    if (b0 < 0x80) {
        return {b0, 1};
    }
    if ((b0 & 0xE0) == 0xC0 && continuation(1)) {
        return {(static_cast<char32_t>(b0 & 0x1F) << 6) | bits(1), 2};
    }
    if ((b0 & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        // For example, E4 BD A0 gives 0x4000 | 0xF40 | 0x20 = 0x4F60.
        return {(static_cast<char32_t>(b0 & 0x0F) << 12) | (bits(1) << 6) | bits(2), 3};
    }
    if ((b0 & 0xF8) == 0xF0 && continuation(1) && continuation(2) && continuation(3)) {
        return {
            (static_cast<char32_t>(b0 & 0x07) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3),
            4};
    }
    return {b0, 1};
}

bool IsWideScript(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, kana, CJK punctuation, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

bool IsClosingPunctuation(char32_t c) {
    constexpr std::u32string_view closing = U"，。、！？；：）」』】》〉…—～,.!?;:)]}%·’”";
    return closing.find(c) != std::u32string_view::npos;
}

bool IsOpeningPunctuation(char32_t c) {
    constexpr std::u32string_view opening = U"（「『【《〈‘“";
    return opening.find(c) != std::u32string_view::npos;
}

// The pieces a line may break between: a run of spaces, a word, or one wide character with the
// punctuation that must stay with it.
std::vector<std::string_view> Segments(std::string_view paragraph) {
    std::vector<std::string_view> segments;
    std::size_t at = 0;
    std::size_t start = 0;
    enum class Kind { None, Space, Word, Wide } kind = Kind::None;
    bool glueNext = false;  // the previous piece ended in opening punctuation
    // Ends the current piece at `end` and starts the next one there, so the pieces joined in order
    // give back the paragraph. An empty piece is skipped, as happens at the first character.
    auto close = [&](std::size_t end) {
        if (end > start) {
            segments.push_back(paragraph.substr(start, end - start));
        }
        start = end;
    };
    while (at < paragraph.size()) {
        const CodePoint cp = Decode(paragraph, at);
        const bool space = cp.value == U' ' || cp.value == U'\t' || cp.value == 0x3000;
        // The space test comes first because 0x3000 also lies within IsWideScript's first range.
        const Kind next = space ? Kind::Space : IsWideScript(cp.value) ? Kind::Wide : Kind::Word;
        // Attached punctuation leaves `kind` as it was, so "3.5" stays one word. After a space or
        // at the paragraph's start there is nothing to hold on to, and it begins a piece itself.
        const bool attaches =
            IsClosingPunctuation(cp.value) && kind != Kind::Space && kind != Kind::None;
        if (glueNext) {
            // The piece goes on but takes the new character's kind, so "（你）好" becomes "（你）" and
            // "好".
            kind = next;
        } else if (!attaches && (next != kind || next == Kind::Wide)) {
            close(at);
            kind = next;
        }
        glueNext = IsOpeningPunctuation(cp.value);
        at += cp.length;
    }
    close(paragraph.size());
    return segments;
}

constexpr std::string_view kIdeographicSpace = "\u3000";

// Drops spaces (and ideographic spaces) at the end.
std::string TrimEnd(std::string s) {
    while (true) {
        if (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
            s.pop_back();
        } else if (s.ends_with(kIdeographicSpace)) {
            s.resize(s.size() - kIdeographicSpace.size());
        } else {
            return s;
        }
    }
}

bool IsBlank(std::string_view s) {
    return TrimEnd(std::string(s)).empty();
}

class LineBreaker {
  public:
    LineBreaker(int maxWidth, const std::function<int(std::string_view)>& measure,
                std::vector<std::string>& lines)
        : maxWidth_(maxWidth), measure_(measure), lines_(lines) {}

    void Add(std::string_view segment) {
        if (line_.empty() && IsBlank(segment) && brokeBefore_) {
            return;  // spaces at the start of a wrapped line
        }
        if (Fits(line_ + std::string(segment))) {
            line_ += segment;
            return;
        }
        // Trailing spaces are not measured, so a blank piece fails to fit only when the line is
        // already too wide, as after a single character wider than the limit.
        if (IsBlank(segment)) {
            Break();
            return;
        }
        // A line holding only indentation is not ended here; the piece is added to it character by
        // character.
        if (!IsBlank(line_)) {
            Break();
            if (Fits(std::string(segment))) {
                line_ = segment;
                return;
            }
        }
        AddByCharacters(segment);
    }

    void Finish() { lines_.push_back(TrimEnd(std::move(line_))); }

  private:
    bool Fits(const std::string& candidate) const {
        // A limit of zero or less means no wrapping, and `measure_` is then not called.
        return maxWidth_ <= 0 || measure_(TrimEnd(candidate)) <= maxWidth_;
    }
    void Break() {
        lines_.push_back(TrimEnd(std::move(line_)));
        line_.clear();
        brokeBefore_ = true;
    }
    // A piece wider than a whole line: as many characters on each line as fit, at least one.
    void AddByCharacters(std::string_view segment) {
        std::size_t at = 0;
        while (at < segment.size()) {
            const std::size_t length = Decode(segment, at).length;
            const std::string_view character = segment.substr(at, length);
            // The check for an empty line lets a character wider than the limit through without an
            // empty line before it. With a limit of 30 and characters 10 wide, "abcdefgh" gives
            // "abc" and "def", and "gh" stays open for the next piece.
            if (!line_.empty() && !Fits(line_ + std::string(character))) {
                Break();
            }
            line_ += character;
            at += length;
        }
    }

    int maxWidth_;
    const std::function<int(std::string_view)>& measure_;
    std::vector<std::string>& lines_;
    std::string line_;
    // Set once the paragraph has wrapped: spaces opening a paragraph are kept as indentation,
    // those after a wrap are dropped.
    bool brokeBefore_ = false;
};

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, int maxWidth,
                                    const std::function<int(std::string_view)>& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // With `<=`, empty text still gives one empty line, and "a\n" gives "a" and an empty line. The
    // loop ends because the last paragraph sets `start` to size + 1.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view paragraph = text.substr(start, end - start);
        if (paragraph.ends_with('\r')) {
            paragraph.remove_suffix(1);
        }
        LineBreaker breaker(maxWidth, measure, lines);
        for (const std::string_view segment : Segments(paragraph)) {
            breaker.Add(segment);
        }
        breaker.Finish();
        start = end + 1;
    }
    return lines;
}

}  // namespace eng
