/*
 * Exercises an ordered header list whose names match in any letter case and whose values come back
 * unchanged. Add appends and keeps repeats, Set leaves one field of a name, and Find gives the
 * first match or nullopt. Fields are checked on the way in, so a list that exists can be written
 * out as it stands.
 */
#include "engine/net/HttpHeaders.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

using ::testing::Optional;

TEST(HttpHeaders, FindIgnoresTheCaseOfNamesAndKeepsValues) {
    const HttpHeaders headers{{"Content-Type", "text/plain"},
                              {"DATE", "Fri, 02 Oct 2026 12:15:00 GMT"}};
    EXPECT_THAT(headers.Find("content-type"), Optional(std::string("text/plain")));
    EXPECT_THAT(headers.Find("Date"), Optional(std::string("Fri, 02 Oct 2026 12:15:00 GMT")));
    EXPECT_TRUE(headers.Contains("date"));
    EXPECT_EQ(headers.Find("Content-Length"), std::nullopt);
    // A name that is merely the start of a stored one must not match.
    EXPECT_EQ(headers.Find("Content-Typ"), std::nullopt);
}

TEST(HttpHeaders, KeepsOrderAndFindsTheFirstOfRepeatedNames) {
    HttpHeaders headers;
    headers.Add("Set-Cookie", "a=1");
    headers.Add("X-Other", "x");
    headers.Add("set-cookie", "b=2");
    ASSERT_EQ(headers.Size(), 3u);
    EXPECT_EQ(headers.Entries()[2].value, "b=2");
    EXPECT_THAT(headers.Find("SET-COOKIE"), Optional(std::string("a=1")));
}

TEST(HttpHeaders, SetReplacesEveryFieldOfThatName) {
    HttpHeaders headers{{"Accept", "a"}, {"X-Keep", "k"}, {"accept", "b"}};
    // Both spellings of Accept go and one field takes their place, so 3 entries become 2.
    // Replacing just the first would leave a stale "b" behind.
    headers.Set("ACCEPT", "c");
    ASSERT_EQ(headers.Size(), 2u);
    EXPECT_THAT(headers.Find("accept"), Optional(std::string("c")));
    EXPECT_THAT(headers.Find("x-keep"), Optional(std::string("k")));
}

TEST(HttpHeaders, RefusesFieldsThatWouldBreakTheRequestApart) {
    HttpHeaders headers;
    // A line break ends a header line, so the rest of the value would be read as another field.
    EXPECT_THROW(headers.Add("X-Bad", "value\r\nInjected: yes"), std::invalid_argument);
    EXPECT_THROW(headers.Add("X-Bad", "value\nmore"), std::invalid_argument);
    EXPECT_THROW(headers.Add("Bad Name", "v"), std::invalid_argument);
    EXPECT_THROW(headers.Add("Bad:Name", "v"), std::invalid_argument);
    EXPECT_THROW(headers.Add("", "v"), std::invalid_argument);
    // Each refusal comes before anything is stored, so a caught error leaves the list as it was.
    EXPECT_TRUE(headers.Empty());
}

TEST(HttpHeaders, ErrorNamesTheFieldButNeverItsValue) {
    HttpHeaders headers;
    try {
        headers.Add("Authorization", "APPCODE secret\r\n");
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_THAT(error.what(), ::testing::HasSubstr("Authorization"));
        // Error texts often end up in logs, so a credential must not be quoted in them.
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("secret")));
    }
}

}  // namespace
}  // namespace eng
