/*
 * Checks that package bytes are either read back whole or refused with a message that names the
 * package and the broken rule. Good packages come from the writer and are mounted over a fixture
 * folder. Bad ones are mostly laid out by hand with RawPackage, because the writer throws on such
 * input itself. Both refusal tables go through ParseError, which turns the thrown error into text
 * that can be matched in parts. The last test checks that the writer refuses bad entries while
 * they are being added.
 */
#include "engine/data/ResourcePackage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/PngChunk.h"

#include <string>
#include <vector>

#include "engine/core/EngineError.h"
#include "engine/data/ResourcePackageWriter.h"
#include "engine/data/Resources.h"
#include "tests/game/download/TestAssets.h"

namespace game::test {
namespace {

using eng::ResourcePackage;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Returns the error text of a refused package. A package that parses gives "(accepted)", which
// holds none of the expected reasons, so the matcher fails and prints that word. Only EngineError
// is caught: another exception type escapes and fails the test by itself.
std::string ParseError(const std::vector<std::uint8_t>& bytes) {
    try {
        ResourcePackage::Parse(bytes, "chapter2");
    } catch (const eng::EngineError& e) {
        return e.what();
    }
    return "(accepted)";
}

// The path is pasted into the JSON without escaping, so the caller has to write JSON escapes where
// the path needs them. The single entry starts at offset 0, and the size is whatever the caller
// claims, which lets a test claim more bytes than it supplies.
std::string OneEntryIndex(const std::string& path, std::size_t size) {
    return R"({"entries":[{"path":")" + path + R"(","offset":0,"size":)" + std::to_string(size) +
           "}]}";
}

TEST(ResourcePackage, WrittenPackageMountsOverTheResourcesFolder) {
    // Zero, both signs and the largest 16-bit value, so a mistake in sign or byte order on the way
    // through the package shows up in the comparison below.
    const std::vector<std::int16_t> samples = {0, 1000, -1000, 32767};
    // One entry each of .json, .png, .wav, .mp3 and .txt. One path is not ASCII, to show that
    // UTF-8 names survive the index.
    const auto bytes = eng::ResourcePackageWriter()
                           .Add("Config/LevelConfig.json", std::string(R"({"max_level_num": 99})"))
                           .Add("Texture/Cat.png", MakePng(3, 2))
                           .Add("Audio/Meow.wav", MakeWav(samples))
                           .Add("Audio/Chapter2Music.mp3", MakeMp3(441))
                           .Add("Notes/说明.txt", std::string("第二章"))
                           .Write();

    const ResourcePackage package = ResourcePackage::Parse(bytes, "chapter2");
    EXPECT_EQ(package.name(), "chapter2");
    EXPECT_EQ(package.Size(), 5u);
    EXPECT_TRUE(package.Contains("Texture/Cat.png"));

    eng::Resources resources(std::string(SNUGGLEFILL_FIXTURES) + "/download");
    // Read once before mounting, to prove that the folder has its own LevelConfig. Without this
    // the check after Mount could pass with nothing having been replaced.
    EXPECT_THAT(resources.RequireText("Config/LevelConfig"), HasSubstr("64"));  // the folder's
    package.Mount(resources);
    EXPECT_EQ(resources.RequireText("Config/LevelConfig"), R"({"max_level_num": 99})");
    EXPECT_EQ(resources.RequireText("Notes/说明"), "第二章");
    // Resources are asked for without their extension, though the package stores
    // "Texture/Cat.png".
    const auto sprite = resources.RequireSprite("Texture/Cat");
    EXPECT_EQ(sprite->width(), 3);
    EXPECT_EQ(sprite->height(), 2);
    EXPECT_EQ(resources.RequireClip("Audio/Meow")->samples(), samples);
    const auto music = resources.RequireClip("Audio/Chapter2Music");
    EXPECT_TRUE(music->streamed());
    EXPECT_EQ(music->sampleRate(), 44100);
    EXPECT_EQ(music->channels(), 1);
    // 441 frames of 1152 samples are 508032 samples, and at 44100 Hz that is 11.52 seconds.
    EXPECT_NEAR(music->lengthSeconds(), 441 * 1152 / 44100.0, 1e-9);
    EXPECT_THAT(resources.RequireText("Config/mapConfig"), HasSubstr("local"));  // not in it
}

TEST(ResourcePackage, AnEmptyPackageIsValid) {
    // The writer is used with no Add at all, so this also shows that Write accepts having nothing
    // to write.
    const ResourcePackage package =
        ResourcePackage::Parse(eng::ResourcePackageWriter().Write(), "nothing");
    EXPECT_EQ(package.Size(), 0u);
}

struct PathCase {
    std::string path;
    std::string reason;
};

// Each PathCase becomes a test of its own, so one path that is wrongly accepted does not hide the
// others.
class RefusedEntryPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RefusedEntryPath, NamesThePackageTheEntryAndTheRule) {
    // "{}" is valid JSON and its size is given correctly, so for a .json path the path is the only
    // thing that can be refused.
    const std::string text = "{}";
    const std::string message =
        ParseError(RawPackage(OneEntryIndex(GetParam().path, text.size()), text));
    EXPECT_THAT(message, AllOf(HasSubstr("resource package \"chapter2\""), HasSubstr("entry 0"),
                               HasSubstr(GetParam().reason)));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedEntryPath,
    ::testing::Values(
        PathCase{"../evil.json", "leaves the resources folder"},
        PathCase{"Config/../../evil.json", "leaves the resources folder"},
        PathCase{"Config/..", "leaves the resources folder"},
        PathCase{"/etc/passwd.json", "absolute"}, PathCase{"C:/Windows/evil.json", "':'"},
        PathCase{R"(Config\\evil.json)", "backslash"}, PathCase{"Config//evil.json", "empty part"},
        PathCase{"./evil.json", "\".\" part"}, PathCase{"Config/./evil.json", "\".\" part"},
        PathCase{"", "empty"}, PathCase{"Config/evil\\u0007.json", "control character"},
        PathCase{"Code/evil.so", "not a known data kind"},
        PathCase{"Code/evil.lua", "not a known data kind"},
        PathCase{"Config/Loud.JSON", "not a known data kind"},
        PathCase{"Config/noextension", "not a known data kind"},
        PathCase{std::string(200, 'a') + ".json", "longer than 200 bytes"}));

// The label in "what" is printed when a case fails, since all of these cases run inside a single
// test.
struct StructureCase {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::string reason;
};

// Each case is meant to break one rule and keep the ones checked before it, so that the expected
// reason is the one reported. When a new check is added to the parser, make sure it does not catch
// one of these packages earlier.
std::vector<StructureCase> StructureCases() {
    const std::string json = R"({"a":1})";
    // OFF is a placeholder and not valid JSON until twoWith replaces it. The first entry takes
    // bytes 0 and 1, so the only offset accepted for the second is 2: an offset of 0 overlaps and
    // 3 leaves a gap.
    const std::string two =
        R"({"entries":[{"path":"a.txt","offset":0,"size":2},{"path":"b.txt","offset":OFF,"size":2}]})";
    const auto twoWith = [&](const std::string& offset) {
        // Works on a copy, so the template still holds OFF for the next call.
        std::string index = two;
        index.replace(index.find("OFF"), 3, offset);
        return RawPackage(index, "aabb");
    };
    std::string manyEntries = R"({"entries":[)";
    // The "<=" is deliberate: it makes kMaxEntries + 1 entries, one too many. All are empty and
    // start at 0, so they follow one another correctly with no data, and the whole index stays far
    // below the 2 MiB that another case uses for its size limit.
    for (std::size_t i = 0; i <= ResourcePackage::kMaxEntries; ++i) {
        manyEntries += std::string(i == 0 ? "" : ",") + R"({"path":"e)" + std::to_string(i) +
                       R"(.txt","offset":0,"size":0})";
    }
    manyEntries += "]}";
    // Sizes sit just past a limit where that matters: the big entry has 16 MiB plus one byte, and
    // the big package has 64 MiB of data with its header and index on top. The ELF bytes are split
    // into two literals because E and F are hex digits and would otherwise be read as part of the
    // \x7F escape.
    return {
        {"wrong magic", RawPackage(R"({"entries":[]})", "", "PK\x03\x04...."),
         "not a resource package"},
        {"shorter than its header", {'S', 'F', 'P', 'K', 'G'}, "not a resource package"},
        {"index past the end",
         [] {
             auto bytes = RawPackage(R"({"entries":[]})", "");
             // Byte 8 is the lowest byte of the index length, right after the eight bytes of
             // magic. The index is 14 bytes long, and this makes the header claim 255, more than
             // the whole package holds.
             bytes[8] = 0xFF;
             return bytes;
         }(),
         "index runs past the end"},
        {"index of 2 MiB", RawPackage(std::string(2u << 20, ' '), ""), "index is larger than"},
        {"index not JSON", RawPackage("{entries:", ""), "index is not valid JSON"},
        {"index not an object", RawPackage("[]", ""), "one member, \"entries\""},
        {"index with more members", RawPackage(R"({"entries":[],"run":"x"})", ""), "one member"},
        {"entries not an array", RawPackage(R"({"entries":{}})", ""), "one member"},
        {"entry without a size", RawPackage(R"({"entries":[{"path":"a.txt","offset":0}]})", "a"),
         "an object of \"path\", \"offset\" and \"size\""},
        {"path not a text", RawPackage(R"({"entries":[{"path":7,"offset":0,"size":1}]})", "a"),
         "\"path\" must be a text"},
        {"negative offset",
         RawPackage(R"({"entries":[{"path":"a.txt","offset":-1,"size":1}]})", "a"),
         "\"offset\" must be a whole number"},
        {"fractional size",
         RawPackage(R"({"entries":[{"path":"a.txt","offset":0,"size":0.5}]})", "a"),
         "\"size\" must be a whole number"},
        {"huge size",
         RawPackage(R"({"entries":[{"path":"a.txt","offset":0,"size":18446744073709551615}]})",
                    "a"),
         "\"size\" must be a whole number"},
        {"entry past the end", RawPackage(OneEntryIndex("a.json", 50), json), "run past the end"},
        {"entries overlapping", twoWith("0"), "must follow the previous entry's (offset 2)"},
        {"gap between entries", twoWith("3"), "must follow the previous entry's (offset 2)"},
        {"bytes after the last entry",
         RawPackage(OneEntryIndex("a.json", json.size()), json + "MZ"),
         "2 bytes after the last entry belong to none"},
        {"the same path twice",
         [] {
             // The offsets 0 and 1 follow each other correctly, so the repeated path is the only
             // fault.
             return RawPackage(
                 R"({"entries":[{"path":"a.txt","offset":0,"size":1},{"path":"a.txt","offset":1,"size":1}]})",
                 "xy");
         }(),
         "(\"a.txt\"): the path is there twice"},
        {"a program named .png",
         RawPackage(OneEntryIndex("Texture/Cat.png", 4),
                    "\x7F"
                    "ELF"),
         "not a PNG picture"},
        {"a .png claiming 10000 x 10000 pixels",
         [] {
             std::vector<std::uint8_t> png = MakePng(2, 2);
             // In a PNG the width is stored at byte 16 and the height at byte 20, both with the
             // highest byte first. The upper two bytes are already zero for a 2 x 2 picture, so
             // writing 0x27 and 0x10 into the lower two gives 0x2710, which is 10000.
             for (const std::size_t at : {16u, 20u}) {
                 png[at + 2] = 0x27;
                 png[at + 3] = 0x10;
             }
             // The header chunk starts at byte 8, after the signature, and its checksum covers the
             // width and height. It has to be renewed after the edit, or the picture could be
             // refused as damaged and not for its size.
             pngtest::FixChunkCrc(png, 8);
             return RawPackage(OneEntryIndex("Texture/Huge.png", png.size()), AsText(png));
         }(),
         "a picture of 10000 x 10000 pixels is larger than allowed"},
        {"a .wav that is no sound", RawPackage(OneEntryIndex("Audio/Meow.wav", 12), "RIFFxxxxAVI "),
         "not a RIFF/WAVE sound"},
        {"a .mp3 that is a WAVE file",
         [] {
             // A complete WAVE file, so what is wrong is the mismatch between the content and the
             // extension.
             const std::vector<std::uint8_t> wav = MakeWav({1, 2, 3});
             return RawPackage(OneEntryIndex("Audio/Theme.mp3", wav.size()), AsText(wav));
         }(),
         "a .mp3 entry that is not an MP3 sound"},
        {"a .mp3 of one frame and then noise",
         [] {
             // The first frame is good, which shows that checking only the start of an MP3 entry
             // is not enough.
             const std::string mp3 = AsText(MakeMp3(1)) + "noise";
             return RawPackage(OneEntryIndex("Audio/Theme.mp3", mp3.size()), mp3);
         }(),
         "a .mp3 entry that is not an MP3 sound"},
        {"a .json that is no JSON", RawPackage(OneEntryIndex("Config/A.json", 6), "{\"a\":}"),
         "not valid JSON"},
        {"a .txt that is no UTF-8", RawPackage(OneEntryIndex("Notes/a.txt", 2), "\xC3\x28"),
         "not UTF-8"},
        {"too many entries", RawPackage(manyEntries, ""), "more than 4096 entries"},
        {"an entry over 16 MiB",
         RawPackage(OneEntryIndex("big.txt", (16u << 20) + 1), std::string((16u << 20) + 1, 'a')),
         "larger than 16777216 bytes"},
        {"a package over 64 MiB",
         RawPackage(OneEntryIndex("big.txt", 10), std::string(64u << 20, 'a')),
         "larger than 67108864 bytes"},
    };
}

TEST(ResourcePackage, RefusesAnyPackageItCannotVouchFor) {
    // A failed EXPECT does not stop the loop, so one run reports every case that went wrong.
    for (const StructureCase& c : StructureCases()) {
        EXPECT_THAT(ParseError(c.bytes),
                    AllOf(HasSubstr("resource package \"chapter2\""), HasSubstr(c.reason)))
            << c.what;
    }
}

TEST(ResourcePackageWriter, RefusesWhatAPackageMayNotHold) {
    eng::ResourcePackageWriter writer;
    writer.Add("Config/A.json", std::string("{}"));
    // The second text differs from the first, so a repeated path is refused whatever it holds.
    EXPECT_THROW(writer.Add("Config/A.json", std::string("[]")), eng::EngineError);
    EXPECT_THROW(writer.Add("../A.json", std::string("{}")), eng::EngineError);
    EXPECT_THROW(writer.Add("Run/A.sh", std::string("echo")), eng::EngineError);
    EXPECT_THROW(writer.Add("Texture/A.png", std::string("not a picture")), eng::EngineError);
    // What was refused left no trace.
    EXPECT_EQ(ResourcePackage::Parse(writer.Write(), "p").Size(), 1u);
}

}  // namespace
}  // namespace game::test
