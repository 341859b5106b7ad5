/*
 * Compares two percent-encoders that differ in a few characters, and the joining of pairs into a
 * form body. UrlEncode writes a space as %20 and keeps the tilde; FormUrlEncode writes a plus,
 * escapes the tilde and keeps !*(). FormEncode follows the %20 style.
 */
#include "engine/net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

// The name becomes part of the test's name, so googletest needs it unique and made of letters,
// digits or underscores.
struct EncodeCase {
    const char* name;
    const char* text;
    const char* encoded;
};

class UrlEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(UrlEncodeTest, KeepsUnreservedAndEscapesEveryOtherByte) {
    EXPECT_EQ(UrlEncode(GetParam().text), GetParam().encoded);
}

// Text is escaped byte by byte as UTF-8 with uppercase hex, so 张 becomes %E5%BC%A0. The \xff case
// guards against treating a char as negative, and \x01 shows that the leading zero stays.
INSTANTIATE_TEST_SUITE_P(
    Texts, UrlEncodeTest,
    ::testing::Values(EncodeCase{"Empty", "", ""},
                      EncodeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                      EncodeCase{"ChineseName", "张三", "%E5%BC%A0%E4%B8%89"},
                      EncodeCase{"ChineseWithSpace", "欧阳 小明",
                                 "%E6%AC%A7%E9%98%B3%20%E5%B0%8F%E6%98%8E"},
                      EncodeCase{"FormDelimiters", "a+b&c=d", "a%2Bb%26c%3Dd"},
                      EncodeCase{"MarksAndPercent", "!*'()/?#%", "%21%2A%27%28%29%2F%3F%23%25"},
                      EncodeCase{"ControlAndHighBytes", "\x01\x7f\xff", "%01%7F%FF"}),
    [](const ::testing::TestParamInfo<EncodeCase>& param) {
        return std::string(param.param.name);
    });

TEST(FormEncode, JoinsEncodedPairsInOrder) {
    EXPECT_EQ(FormEncode({{"cardNo", "11010519491231002X"}, {"realName", "张三"}}),
              "cardNo=11010519491231002X&realName=%E5%BC%A0%E4%B8%89");
    // Names and values are encoded before joining: the & in "1&2" turns into %26, so a bare & can
    // only separate pairs. An empty value keeps its equals sign.
    EXPECT_EQ(FormEncode({{"a b", "1&2"}, {"empty", ""}}), "a%20b=1%262&empty=");
    EXPECT_EQ(FormEncode({}), "");
}

class FormUrlEncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(FormUrlEncodeTest, KeepsFormSafeMarksAndTurnsSpacesIntoPlus) {
    EXPECT_EQ(FormUrlEncode(GetParam().text), GetParam().encoded);
}

// A literal plus must become %2B here, because a bare one now stands for a space.
INSTANTIATE_TEST_SUITE_P(
    Texts, FormUrlEncodeTest,
    ::testing::Values(EncodeCase{"Empty", "", ""},
                      EncodeCase{"LettersDigitsAndMarks", "AZaz09-_.!*()", "AZaz09-_.!*()"},
                      EncodeCase{"ChineseName", "张三", "%E5%BC%A0%E4%B8%89"},
                      EncodeCase{"SpaceIsPlus", "欧阳 小明",
                                 "%E6%AC%A7%E9%98%B3+%E5%B0%8F%E6%98%8E"},
                      EncodeCase{"FormDelimitersAndPlus", "a+b&c=d", "a%2Bb%26c%3Dd"},
                      EncodeCase{"TildeQuoteSlash", "~'/?#%", "%7E%27%2F%3F%23%25"},
                      EncodeCase{"MiddleDot", "阿依·买买提",
                                 "%E9%98%BF%E4%BE%9D%C2%B7%E4%B9%B0%E4%B9%B0%E6%8F%90"},
                      EncodeCase{"ControlAndHighBytes", "\x01\x7f\xff", "%01%7F%FF"}),
    [](const ::testing::TestParamInfo<EncodeCase>& param) {
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace eng
