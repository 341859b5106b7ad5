// Pictures from outside: what decodes, and what is refused with a reason instead of a crash or
// a huge allocation.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/data/PictureCheck.h"
#include "engine/data/PictureDecoder.h"
#include "tests/PngChunk.h"

namespace {

using ::testing::HasSubstr;

// Reads a sample from the fuzz corpus, located relative to the fixtures folder that a macro
// supplies. ASSERT_TRUE cannot be used in a function that returns a value, so a missing file is
// reported as a failure and yields an empty vector.
std::vector<std::uint8_t> CorpusFile(const std::string& name) {
    const auto path = std::filesystem::path(SNUGGLEFILL_FIXTURES) / ".." / ".." / "fuzz" /
                      "corpus" / "sprite_decode" / name;
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Good {
    std::string file;
    int width;
    int height;
    // The first pixel, give or take what JPEG compression moves.
    std::uint8_t r, g, b, a;
    // Largest difference allowed in red, green and blue. It is 0 for the PNG rows, as PNG is
    // lossless; alpha is compared exactly in every row.
    int tolerance;
};

class PicturesThatDecode : public ::testing::TestWithParam<Good> {};

TEST_P(PicturesThatDecode, ComeOutAsRgbaOfTheirSize) {
    const Good& c = GetParam();
    const auto bytes = CorpusFile(c.file);
    // The check, the size query and the full decode are run on the same bytes and have to agree.
    EXPECT_EQ(eng::PictureProblem(bytes), std::nullopt);
    const auto size = eng::PictureDecoder::ReadSize(bytes);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    const auto picture = eng::PictureDecoder::Decode(bytes);
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    // Four bytes a pixel even for gray sources, so 4 x 4 gives 64. ASSERT stops the test before
    // the indexing below could read past a shorter buffer.
    ASSERT_EQ(picture.rgba.size(), static_cast<std::size_t>(c.width * c.height * 4));
    EXPECT_NEAR(picture.rgba[0], c.r, c.tolerance);
    EXPECT_NEAR(picture.rgba[1], c.g, c.tolerance);
    EXPECT_NEAR(picture.rgba[2], c.b, c.tolerance);
    EXPECT_EQ(picture.rgba[3], c.a);
}

// The first pixel of alpha.png is fully transparent yet must keep its colour of 0, 10, 200, so
// decoding may not clear or premultiply hidden colours.
INSTANTIATE_TEST_SUITE_P(Corpus, PicturesThatDecode,
                         ::testing::Values(Good{"alpha.png", 3, 2, 0, 10, 200, 0, 0},
                                           Good{"gray.png", 4, 4, 128, 128, 128, 255, 0},
                                           Good{"colour.jpg", 16, 8, 0, 255, 60, 255, 40},
                                           Good{"gray.jpg", 4, 4, 128, 128, 128, 255, 3}),
                         [](const auto& row) {
                             std::string name = row.param.file;
                             // Test names may hold only letters, digits and underscores, so
                             // "alpha.png" becomes "alpha_png".
                             name[name.find('.')] = '_';
                             return name;
                         });

struct Bad {
    std::string what;
    std::vector<std::uint8_t> bytes;
    // A part of the expected message; the test looks for it anywhere in the text.
    std::string reason;
};

// Builds the rows in a function because some are cut from corpus files first. Each row pairs its
// bytes with words the refusal has to contain, so a picture refused for an unrelated reason can
// still fail the test.
std::vector<Bad> BadPictures() {
    auto truncatedPng = CorpusFile("alpha.png");
    // A PNG ends with a 12-byte end chunk, so losing 20 bytes also cuts into the chunk before it.
    truncatedPng.resize(truncatedPng.size() - 20);
    auto truncatedJpeg = CorpusFile("colour.jpg");
    // Keeps the first 300 bytes; resize would pad with zeros if the file were shorter than that.
    truncatedJpeg.resize(300);
    auto zeroWide = pngtest::HeaderClaiming(0, 10);
    return {
        // Reproducers of faults another decoder had: a Huffman table with more codes than it
        // has room for, and a header asking for 2 GiB of pixels.
        {"HuffmanTableOverflow", CorpusFile("huffman_overflow.jpg"), "JPEG"},
        {"TwoGigabytesAsked", CorpusFile("huge_allocation.png"),
         "a picture of 23170 x 23170 pixels is larger than allowed"},
        {"TooManyPixels", pngtest::HeaderClaiming(8192, 4097), "is larger than allowed"},
        {"NoWidth", zeroWide, "0 x 10 pixels"},
        {"TruncatedPng", truncatedPng, "PNG"},
        {"TruncatedJpeg", truncatedJpeg, "JPEG"},
        {"Gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}, "neither PNG nor JPEG"},
        {"Empty", {}, "neither PNG nor JPEG"},
        {"SignatureOnly", {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a}, "no header chunk"},
        {"JpegStartOnly", {0xFF, 0xD8, 0xFF}, "JPEG"},
    };
}

class PicturesThatDoNotDecode : public ::testing::TestWithParam<Bad> {};

TEST_P(PicturesThatDoNotDecode, AreRefusedWithAReason) {
    const Bad& c = GetParam();
    // Catching by hand instead of using EXPECT_THROW gives access to the message. A decode that
    // succeeds runs into FAIL, and an exception of another type leaves the test body and fails it
    // as well.
    try {
        const auto picture = eng::PictureDecoder::Decode(c.bytes);
        FAIL() << "decoded " << picture.width << " x " << picture.height;
    } catch (const eng::PictureError& e) {
        EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
}

// ValuesIn copies the rows, so passing a temporary vector is fine. The names come straight from
// the what field and must therefore be unique and free of punctuation.
INSTANTIATE_TEST_SUITE_P(Faults, PicturesThatDoNotDecode, ::testing::ValuesIn(BadPictures()),
                         [](const auto& row) { return row.param.what; });

TEST(PictureCheck, RefusesBySizeBeforeAnyPixelIsRead) {
    // With value_or an accepted picture gives an empty text and a failed match, where value()
    // would throw.
    EXPECT_THAT(eng::PictureProblem(pngtest::HeaderClaiming(10000, 10000)).value_or(""),
                HasSubstr("10000 x 10000 pixels is larger than allowed"));
    // 4096 x 4096 is 16,777,216 pixels and passes; the 8192 x 4097 of the table above, one row
    // more than twice that, is refused.
    EXPECT_EQ(eng::PictureProblem(pngtest::HeaderClaiming(4096, 4096)), std::nullopt);
}

}  // namespace
