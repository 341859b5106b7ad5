/*
 * Tests the record of watched advertisements, which ADSManager keeps in memory and writes as JSON
 * into the device's data folder. The fixture gives each test a fresh folder and a new manager, and
 * the tests call ADShow_RecordinData, or press a key, and compare the file's exact text. They
 * cover the cap on entries, a failed write and values set by a layout. The manager is also
 * reachable through a static Instance, so the statics are reset around every test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "FakeAdBridge.h"
#include "GameTestWorld.h"
#include "TempFolder.h"
#include "game/ads/ADSManager.h"

namespace {

using game::ADSManager;

// The record in a world of its own, writing into a fresh folder.
struct AdPlayRecord : ::testing::Test {
    // The order matters: device needs the folder's path, and t is destroyed before the device its
    // world was given.
    TempFolder data;
    eng::FixedDevice device{"iPhone12,1", 1080, 1920, data.Path()};
    GameTestWorld t;
    eng::Ref<ADSManager> record;

    AdPlayRecord() {
        // The reset must precede AddComponent, which sets ADSManager::Instance to the new
        // component without a frame being run.
        FakeAdBridge::ResetStatics();
        t.world.Provide<eng::Device>(device);
        record = t.world.CreateObject("ADSManager")->AddComponent<ADSManager>();
    }
    ~AdPlayRecord() override { FakeAdBridge::ResetStatics(); }

    std::filesystem::path File() const { return data.Path() / "CurDayADSPlay.json"; }
    // A file that does not exist reads as an empty string, so comparisons fail plainly instead of
    // throwing.
    std::string FileText() const {
        std::ifstream in(File(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AdPlayRecord, TheFirstEntryReplacesWhatAnEarlierRunLeft) {
    std::ofstream(File())
        << R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":1}])";
    EXPECT_EQ(ADSManager::Instance, record);
    // The two entries on disk are not loaded: the new record starts at id 1, and the write
    // replaces the whole file.
    record->ADShow_RecordinData();
    EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
}

TEST_F(AdPlayRecord, SevenEntriesInOrderThenNoChangeAndNoWrite) {
    for (int i = 0; i < 7; ++i) {
        record->ADShow_RecordinData();
    }
    std::string expected = "[";
    for (int id = 1; id <= 7; ++id) {
        expected += (id > 1 ? "," : "") + std::string(R"({"VideoAttributeID":)") +
                    std::to_string(id) + R"(,"ClaimStatus":1})";
    }
    expected += "]";
    EXPECT_EQ(FileText(), expected);
    // With the file removed, an eighth call that wrote anything, even the same seven entries,
    // would bring it back.
    std::filesystem::remove(File());
    record->ADShow_RecordinData();
    EXPECT_EQ(record->videoAttributeDatas.size(), 7U);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AdPlayRecord, ACapOfZeroNeverAddsOrWrites) {
    record->adShowMaxCount = 0;
    record->ADShow_RecordinData();
    EXPECT_TRUE(record->videoAttributeDatas.empty());
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(AdPlayRecord, TheQKeyRecordsOncePerPress) {
    t.input.QueueKey("Q");
    // Three frames follow one press; if the key counted on each of them, the file would hold three
    // entries.
    t.Frames(3);
    EXPECT_EQ(FileText(), R"([{"VideoAttributeID":1,"ClaimStatus":1}])");
}

TEST_F(AdPlayRecord, AFailedWriteIsReportedKeepsTheEntryAndTheNextWriteHasIt) {
    const auto missing = data.Path() / "gone";
    eng::FixedDevice elsewhere{"iPhone12,1", 1080, 1920, missing};
    t.world.Provide<eng::Device>(elsewhere);
    EXPECT_THROW(record->ADShow_RecordinData(), eng::EngineError);
    // The entry is added before the write is tried and is not taken back when that throws. The
    // next call therefore writes ids 1 and 2 together.
    EXPECT_EQ(record->videoAttributeDatas.size(), 1U);
    std::filesystem::create_directories(missing);
    record->ADShow_RecordinData();
    std::ifstream in(missing / "CurDayADSPlay.json");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text,
              R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":1}])");
    // The local device ends with this test body while the fixture's world lives on, so the
    // fixture's device is put back first.
    t.world.Provide<eng::Device>(device);
}

TEST_F(AdPlayRecord, TheLayoutMaySetTheCapAndEarlierEntries) {
    // The layout names the component by text, which needs the registration; the fixture adds its
    // own by C++ type.
    game::RegisterAdsComponents(t.world.registry());
    const auto tree = eng::Json::parse(R"({"name": "Record", "components": [{"type": "ADSManager",
        "OpenTime": "08:00", "adShowMaxCount": 2,
        "videoAttributeDatas": [{"VideoAttributeID": 1, "ClaimStatus": "PlayVideoNotAward"}]}]})");
    eng::BuildTree(t.world, tree, "test layout", {}, "Record");
    // Building the layout creates a second manager, which takes over Instance, so the calls below
    // must go through that and not through record.
    ASSERT_NE(ADSManager::Instance, record);
    ADSManager::Instance->ADShow_RecordinData();
    // One entry from the layout plus one added reaches the cap of 2, so this second call changes
    // nothing. The status given by name is written as the number 1.
    ADSManager::Instance->ADShow_RecordinData();
    EXPECT_EQ(FileText(),
              R"([{"VideoAttributeID":1,"ClaimStatus":1},{"VideoAttributeID":2,"ClaimStatus":1}])");
}

}  // namespace
