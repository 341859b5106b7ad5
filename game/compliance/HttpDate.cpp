/*
 * Reads an HTTP date by walking the text once with a Reader whose position moves past each matched
 * piece, so the calls in ReadUtc must stand in the order of the pattern. The Reader checks only
 * the spelling; whether the numbers form a real date is left to DateTime::ParseIso, and the day
 * name is compared after that. Any mismatch ends in std::invalid_argument, and the accepted moment
 * is shifted to universal time last.
 */
#include "game/compliance/HttpDate.h"

#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/core/IntegerText.h"

namespace game {
namespace {

// The index is the value: ReadUtc compares it with DayOfWeek(), so Sunday must stay at 0. The
// months count from 0 too, and ReadUtc adds 1.
constexpr std::array<std::string_view, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The cast matters because std::tolower is undefined for negative char values, which bytes
        // outside ASCII can have.
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// Walks the text once; every step either consumes what the pattern wants or throws.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::invalid_argument("date header \"" + std::string(text_) + "\": " + what +
                                    " at character " + std::to_string(pos_ + 1));
    }

    void Literal(std::string_view expected) {
        // A text that ends early gives a shorter piece here, so it fails the comparison instead of
        // being read past its end.
        if (text_.substr(pos_, expected.size()) != expected) {
            Fail("expected \"" + std::string(expected) + "\"");
        }
        pos_ += expected.size();
    }

    int Digits(std::size_t count, const char* field) {
        const auto value = eng::ReadDigits(text_, pos_, count);
        if (!value) {
            Fail(std::string("expected ") + std::to_string(count) + " digits of the " + field);
        }
        return *value;
    }

    template <std::size_t N>
    int Name(const std::array<std::string_view, N>& names, const char* field) {
        const std::string_view word = text_.substr(pos_, 3);
        for (std::size_t i = 0; i < N; ++i) {
            if (SameLetters(word, names[i])) {
                pos_ += 3;
                return static_cast<int>(i);
            }
        }
        Fail(std::string("expected an English ") + field + " name");
    }

    bool AtEnd() const { return pos_ == text_.size(); }
    // The '\0' at the end lets ReadOffset test for a sign or a colon without checking the length
    // first.
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    void Skip() { ++pos_; }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// Seconds east of UTC: "+08:00" or "+0800".
int ReadOffset(Reader& in) {
    const char sign = in.Peek();
    if (sign != '+' && sign != '-') {
        in.Fail("expected an offset such as +08:00");
    }
    in.Skip();
    const int hours = in.Digits(2, "offset hours");
    if (in.Peek() == ':') {
        in.Skip();
    }
    const int minutes = in.Digits(2, "offset minutes");
    if (hours > 14 || minutes > 59) {
        in.Fail("the offset is out of range");
    }
    // The sign covers hours and minutes together: "+08:00" gives 28800 and "-0330" gives -12600.
    return (sign == '-' ? -1 : 1) * (hours * 3600 + minutes * 60);
}

}  // namespace

eng::DateTime HttpDate::ReadUtc(std::string_view text, Zone zone) {
    Reader in(text);
    const int weekday = in.Name(kDays, "day");
    in.Literal(", ");
    const int day = in.Digits(2, "day");
    in.Literal(" ");
    const int month = in.Name(kMonths, "month") + 1;
    in.Literal(" ");
    const int year = in.Digits(4, "year");
    in.Literal(" ");
    const int hour = in.Digits(2, "hour");
    in.Literal(":");
    const int minute = in.Digits(2, "minute");
    in.Literal(":");
    const int second = in.Digits(2, "second");
    in.Literal(" ");
    int offsetSeconds = 0;
    if (zone == Zone::Gmt) {
        in.Literal("GMT");
    } else {
        offsetSeconds = ReadOffset(in);
    }
    if (!in.AtEnd()) {
        in.Fail("unexpected text after the date");
    }

    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    const auto fields = eng::DateTime::ParseIso(iso);
    if (!fields) {
        throw std::invalid_argument("date header \"" + std::string(text) +
                                    "\": no such date or time of day");
    }
    // Compared before the offset is taken off, because the day name belongs to the date as
    // written: "Wed, 01 Sep 2021 07:00:00 +0800" is still Tuesday, 31 August, 23:00 in universal
    // time.
    if (fields->DayOfWeek() != weekday) {
        throw std::invalid_argument("date header \"" + std::string(text) +
                                    "\": the day name does not fit the date");
    }
    // The written time is ahead of universal time by the offset, hence the minus.
    return fields->AddSeconds(-offsetSeconds);
}

}  // namespace game
