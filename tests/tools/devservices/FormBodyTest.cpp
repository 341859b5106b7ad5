/*
 * Tests the decoding of URL-encoded form bodies into keys and values, including empty parts and
 * broken escapes.
 */
#include "tools/devservices/FormBody.h"

#include <gtest/gtest.h>

namespace devservices {
namespace {

TEST(FormBody, DecodesEscapesAndPlusSigns) {
    const auto form =
        FormBody::Decode("cardNo=11010519491231002X&realName=%E5%BC%A0%E4%B8%89&note=a+b%2Bc");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->Find("cardNo"), "11010519491231002X");
    EXPECT_EQ(form->Find("realName"), "张三");
    // A bare plus becomes a space, but %2B stays a plus, so plus signs must be replaced before or
    // while escapes are decoded, not afterwards.
    EXPECT_EQ(form->Find("note"), "a b+c");
    EXPECT_EQ(form->Find("missing"), std::nullopt);
}

TEST(FormBody, KeepsEmptyValuesAndSkipsEmptyPairs) {
    const auto form = FormBody::Decode("a=&&b");
    ASSERT_TRUE(form.has_value());
    EXPECT_EQ(form->Find("a"), "");
    EXPECT_EQ(form->Find("b"), "");
}

TEST(FormBody, RefusesBrokenEscapes) {
    for (const char* body : {"a=%", "a=%4", "a=%G1", "%zz=1"}) {
        // One bad escape, in a key or a value, refuses the whole body.
        EXPECT_EQ(FormBody::Decode(body), std::nullopt) << body;
    }
}

}  // namespace
}  // namespace devservices
