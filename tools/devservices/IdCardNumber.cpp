#include "tools/devservices/IdCardNumber.h"

#include <algorithm>
#include <array>

namespace devservices {

std::optional<char> IdCardNumber::CheckCharacter(std::string_view first17) {
    static constexpr std::array<int, 17> kWeights = {7, 9, 10, 5,  8, 4, 2, 1, 6,
                                                     3, 7, 9,  10, 5, 8, 4, 2};
    static constexpr std::string_view kCheckCharacters = "10X98765432";
    if (first17.size() != kWeights.size() ||
        !std::all_of(first17.begin(), first17.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += (first17[i] - '0') * kWeights[i];
    }
    return kCheckCharacters[static_cast<std::size_t>(sum % 11)];
}

bool IdCardNumber::IsAdult(CivilDate birth, CivilDate today) {
    const int years = today.year - birth.year;
    if (years != 18) {
        return years > 18;
    }
    if (today.month != birth.month) {
        return today.month > birth.month;
    }
    return today.day >= birth.day;
}

IdCheck IdCardNumber::Check(std::string_view number, CivilDate today) {
    if (number.size() != 18) {
        return {};
    }
    const auto expected = CheckCharacter(number.substr(0, 17));
    const char given = number[17] == 'x' ? 'X' : number[17];
    if (!expected || *expected != given) {
        return {};
    }
    const auto birth = CivilDate::ParseCompact(number.substr(6, 8));
    if (!birth || birth->year < 1900 || *birth > today) {
        return {};
    }
    IdCheck check;
    check.birthDate = birth;
    check.verdict = IsAdult(*birth, today) ? IdVerdict::Adult : IdVerdict::Minor;
    check.male = (number[16] - '0') % 2 == 1;
    return check;
}

}  // namespace devservices
