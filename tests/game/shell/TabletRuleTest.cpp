/*
 * Runs the tablet check on model names and expects true when the text, after leading blanks and
 * regardless of case, starts with "ipa".
 */
#include <gtest/gtest.h>

#include "game/shell/GameEntry.h"

namespace {

struct ModelCase {
    const char* model;
    bool tablet;
};

class TabletRule : public ::testing::TestWithParam<ModelCase> {};

TEST_P(TabletRule, ModelNameDecidesTheLayout) {
    EXPECT_EQ(game::GameEntry::IsPadModel(GetParam().model), GetParam().tablet) << GetParam().model;
}

// The third letter decides: "ipa" is enough, "ip" is too short and "IPH" differs there. Blanks are
// skipped only in front, so "i pad" fails.
INSTANTIATE_TEST_SUITE_P(Models, TabletRule,
                         ::testing::Values(ModelCase{"iPad8,1", true}, ModelCase{"IPAD13,4", true},
                                           ModelCase{"  ipad pro  ", true},
                                           ModelCase{"\tIpA", true}, ModelCase{"ipa", true},
                                           ModelCase{"iPhone12,1", false}, ModelCase{"IPH", false},
                                           ModelCase{"Pixel 7", false}, ModelCase{"i pad", false},
                                           ModelCase{"ip", false}, ModelCase{"i", false},
                                           ModelCase{"", false}, ModelCase{"   ", false}));

}  // namespace
