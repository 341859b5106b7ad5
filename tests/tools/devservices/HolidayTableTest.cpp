/*
 * Tests the table of public holidays: it is read from JSON text or from a file, and then asked for
 * single dates. Broken input must throw an error that names the file and the entry at fault, so
 * that whoever edits the table can find the mistake.
 */
#include "tools/devservices/HolidayTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace devservices {
namespace {

using ::testing::HasSubstr;

TEST(HolidayTable, FindsListedDaysOnly) {
    const HolidayTable table = HolidayTable::Parse(
        R"({"holidays": [{"date": "2026-10-01", "name": "国庆节", "wage": 3},
                         {"date": "2026-10-02", "name": "国庆节"}]})",
        "test.json");
    ASSERT_NE(table.Find({2026, 10, 1}), nullptr);
    EXPECT_EQ(table.Find({2026, 10, 1})->name, "国庆节");
    EXPECT_EQ(table.Find({2026, 10, 1})->wage, 3);
    // This entry has no "wage" in the text above, so it gets the default of 1.
    EXPECT_EQ(table.Find({2026, 10, 2})->wage, 1);
    EXPECT_EQ(table.Find({2026, 10, 3}), nullptr);
}

TEST(HolidayTable, ShippedTableCoversTwoYears) {
    // Loads the real table through a path set by the build, and asks for a few known days of both
    // years and for one ordinary day.
    const HolidayTable table = HolidayTable::Load(SNUGGLEFILL_DEVSERVICES_HOLIDAYS_FOR_TESTS);
    EXPECT_NE(table.Find({2026, 1, 1}), nullptr);
    EXPECT_NE(table.Find({2026, 10, 1}), nullptr);
    EXPECT_NE(table.Find({2027, 10, 1}), nullptr);
    EXPECT_EQ(table.Find({2026, 3, 13}), nullptr);
}

struct BadTable {
    const char* json;
    // A part of the expected error text. Entries are counted from 0, so a repeated date in the
    // second entry is reported as "holidays[1]".
    const char* message;
};

class HolidayTableErrorTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(HolidayTableErrorTest, NamesTheFileAndTheEntry) {
    try {
        HolidayTable::Parse(GetParam().json, "holidays.json");
        // Reached only when Parse accepts the bad table, which would otherwise let the test pass
        // unnoticed.
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("holidays.json"));
        EXPECT_THAT(error.what(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, HolidayTableErrorTest,
    ::testing::Values(
        BadTable{"[", "not a JSON object"}, BadTable{R"({"days": []})", "\"holidays\""},
        BadTable{R"({"holidays": [{"date": "2026-10-01"}]})", "holidays[0]"},
        BadTable{R"({"holidays": [{"date": "2026-02-30", "name": "x"}]})", "holidays[0]"},
        BadTable{R"({"holidays": [{"date": "2026-10-01", "name": "a"},
                                                {"date": "2026-10-01", "name": "b"}]})",
                 "holidays[1]"},
        BadTable{R"({"holidays": [{"date": "2026-10-01", "name": "a", "wage": "3"}]})", "wage"}));

TEST(HolidayTable, MissingFileIsNamed) {
    // The inner catch checks the message and throws the same error again, so that EXPECT_THROW can
    // still check its type.
    EXPECT_THROW(
        {
            try {
                HolidayTable::Load("/nonexistent/holidays.json");
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("/nonexistent/holidays.json"));
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
}  // namespace devservices
