#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineError.h"
#include "engine/data/Resources.h"
#include "engine/ui/Renderer.h"
#include "tests/PngBytes.h"

namespace {

// A width x height PNG of one colour.
std::vector<std::uint8_t> Png(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
    }
    return pngtest::EncodePng(width, height, rgba);
}

constexpr std::size_t kPictureBytes = 8 * 8 * 4;

struct ResourceCache : ::testing::Test {
    // One folder a test: CTest runs them side by side.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() /
        ("sf-resource-cache-" +
         std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Texture");
        for (const char* name : {"A", "B", "C"}) {
            const auto png = Png(8, 8, 200);
            std::ofstream(root / "Texture" / (std::string(name) + ".png"), std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()),
                       static_cast<std::streamsize>(png.size()));
        }
    }
    void TearDown() override { std::filesystem::remove_all(root); }
};

TEST_F(ResourceCache, APictureInUseIsSharedAndDecodedOnlyWhenItsPixelsAreAskedFor) {
    eng::Resources resources(root, 0);
    const auto first = resources.LoadSprite("Texture/A");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 8);
    EXPECT_FALSE(first->pixelsHeld());
    EXPECT_EQ(resources.LoadSprite("Texture/A"), first);
    EXPECT_EQ(first->pixels()[0], 200);
    first->ReleasePixels();
    EXPECT_FALSE(first->pixelsHeld());
    EXPECT_EQ(first->AlphaAt(3, 3), 255) << "decoded again from its file";
}

TEST_F(ResourceCache, PicturesNobodyHoldsGoOnceTheyFallOutOfTheRecentlyUsed) {
    // Room for two recently used pictures.
    eng::Resources resources(root, 2 * kPictureBytes);
    std::weak_ptr<const eng::Sprite> a = resources.LoadSprite("Texture/A");
    std::weak_ptr<const eng::Sprite> b = resources.LoadSprite("Texture/B");
    EXPECT_FALSE(a.expired());
    std::weak_ptr<const eng::Sprite> c = resources.LoadSprite("Texture/C");
    EXPECT_TRUE(a.expired()) << "the least recently used one went";
    EXPECT_FALSE(b.expired());
    EXPECT_FALSE(c.expired());
    EXPECT_LE(resources.keptPictureBytes(), 2 * kPictureBytes);

    // One held by a screen stays whatever the cap.
    eng::Resources none(root, 0);
    auto held = none.LoadSprite("Texture/A");
    std::weak_ptr<const eng::Sprite> dropped = none.LoadSprite("Texture/B");
    none.LoadSprite("Texture/C");
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(none.LoadSprite("Texture/A"), held);
    EXPECT_EQ(none.livePictures(), 1u);
}

TEST_F(ResourceCache, PrefetchDecodesNowAndSkipsWhatIsMissing) {
    eng::Resources resources(root);
    resources.Prefetch({"Texture/A", "Texture/Nothing", "Texture/B"});
    const auto a = resources.LoadSprite("Texture/A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->pixelsHeld());
    EXPECT_TRUE(resources.LoadSprite("Texture/B")->pixelsHeld());
}

TEST_F(ResourceCache, QueuedPicturesOfAFolderAreDecodedAheadOfUse) {
    eng::Resources resources(root);
    resources.Mount("package",
                    {{"Texture/Packed.png", Png(4, 4, 10)}, {"Other/X.png", Png(4, 4, 10)}});
    const auto pictures = resources.PicturesUnder("Texture");
    EXPECT_EQ(pictures,
              (std::vector<std::string>{"Texture/A", "Texture/B", "Texture/C", "Texture/Packed"}));
    EXPECT_TRUE(resources.PicturesUnder("Nowhere").empty());
    EXPECT_TRUE(resources.PicturesUnder("").empty()) << "nothing outside the folder";
    EXPECT_TRUE(resources.PicturesUnder("../Texture").empty());
    resources.QueuePrefetch(pictures);
    resources.WaitForPrefetch();
    for (const auto& path : pictures) {
        EXPECT_TRUE(resources.LoadSprite(path)->pixelsHeld()) << path;
    }
    // Decoding on the drawing thread as well (where there is no decoder thread) finds the same.
    resources.LoadSprite("Texture/A")->ReleasePixels();
    resources.QueuePrefetch({"Texture/A"});
    while (resources.DecodeQueued(std::chrono::milliseconds(50))) {
    }
    EXPECT_TRUE(resources.LoadSprite("Texture/A")->pixelsHeld());
}

// A renderer that records the textures made ahead of drawing, and whether it had the pixels.
class UploadRecorder final : public eng::Renderer {
  public:
    explicit UploadRecorder(bool uploads = true) : uploads_(uploads) {}
    void BeginFrame(int, int, eng::Color) override {}
    void Submit(const eng::DrawCommand&) override {}
    void EndFrame() override {}
    eng::Vec2 MeasureText(std::string_view, const eng::TextStyle&, float) override { return {}; }
    bool SaveScreenshot(const std::filesystem::path&) override { return false; }
    bool UploadAhead(const eng::Sprite& sprite) override {
        offered.push_back(sprite.name());
        if (!uploads_) {
            return false;
        }
        hadPixels = hadPixels && sprite.pixelsHeld();
        sprite.rendererCache = std::make_shared<int>(1);
        sprite.ReleasePixels();
        return true;
    }
    eng::Resources::Uploader uploader() {
        return [this](const eng::Sprite& sprite) {
            return UploadAhead(sprite);
        };
    }

    std::vector<std::string> offered;
    bool hadPixels = true;

  private:
    bool uploads_;
};

TEST_F(ResourceCache, PrefetchedPicturesHaveTheirTexturesBeforeTheyAreLoaded) {
    eng::Resources resources(root);
    // A megabyte decoded: more than a millisecond's upload on a phone.
    resources.Mount("package", {{"Texture/Big.png", Png(512, 512, 10)}});
    resources.QueuePrefetch({"Texture/Big", "Texture/A", "Texture/B", "Texture/C"});
    resources.WaitForPrefetch();

    // No time left in the frame: none.
    UploadRecorder renderer;
    EXPECT_TRUE(resources.UploadPrefetched(renderer.uploader(), std::chrono::microseconds(0)));
    EXPECT_TRUE(renderer.offered.empty());
    // A millisecond: the small ones first, the large one waits for a frame with room.
    EXPECT_TRUE(resources.UploadPrefetched(renderer.uploader(), std::chrono::milliseconds(1)));
    EXPECT_EQ(renderer.offered, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(resources.UploadPrefetched(renderer.uploader(), std::chrono::seconds(10)));
    EXPECT_EQ(renderer.offered, (std::vector<std::string>{"A", "B", "C", "Big"}));
    EXPECT_TRUE(renderer.hadPixels) << "only decoded pictures are offered";
    resources.UploadPrefetched(renderer.uploader(), std::chrono::seconds(10));
    EXPECT_EQ(renderer.offered.size(), 4u) << "each is made once";

    // The level's load finds them made, their pixels let go.
    for (const char* path : {"Texture/A", "Texture/B", "Texture/C"}) {
        const auto sprite = resources.LoadSprite(path);
        ASSERT_TRUE(sprite) << path;
        EXPECT_TRUE(sprite->rendererCache) << path;
        EXPECT_FALSE(sprite->pixelsHeld()) << path;
    }
    // Loaded pictures are the drawing's from then on; nothing is left to make ahead.
    resources.UploadPrefetched(renderer.uploader(), std::chrono::seconds(10));
    EXPECT_EQ(renderer.offered.size(), 4u);
}

// A picture too large for any frame's room goes when the caller says the frame is a quiet one,
// alone: the next one waits again.
TEST_F(ResourceCache, APictureTooLargeForAnyFrameGoesWhenAskedAndAlone) {
    eng::Resources resources(root);
    resources.Mount("package", {{"Texture/Big.png", Png(512, 512, 10)},
                                {"Texture/Bigger.png", Png(512, 600, 10)}});
    resources.QueuePrefetch({"Texture/Bigger", "Texture/Big"});
    resources.WaitForPrefetch();
    UploadRecorder renderer;
    EXPECT_TRUE(resources.UploadPrefetched(renderer.uploader(), std::chrono::microseconds(0)));
    EXPECT_TRUE(renderer.offered.empty());
    EXPECT_TRUE(
        resources.UploadPrefetched(renderer.uploader(), std::chrono::microseconds(0), true));
    EXPECT_EQ(renderer.offered, std::vector<std::string>{"Big"});
    EXPECT_FALSE(
        resources.UploadPrefetched(renderer.uploader(), std::chrono::microseconds(0), true));
    EXPECT_EQ(renderer.offered, (std::vector<std::string>{"Big", "Bigger"}));
}

TEST_F(ResourceCache, NothingIsMadeAheadForADroppedLevelOrARendererThatWaitsForDrawing) {
    eng::Resources resources(root);
    resources.QueuePrefetch({"Texture/A", "Texture/B"});
    resources.WaitForPrefetch();
    UploadRecorder drawingOnly(false);
    resources.UploadPrefetched(drawingOnly.uploader(), std::chrono::seconds(10));
    EXPECT_EQ(drawingOnly.offered, std::vector<std::string>{"A"}) << "asked once a frame";
    EXPECT_TRUE(resources.LoadSprite("Texture/A")->pixelsHeld()) << "left decoded for drawing";

    resources.QueuePrefetch({"Texture/C"});
    resources.WaitForPrefetch();
    resources.DropPrefetched();
    UploadRecorder renderer;
    resources.UploadPrefetched(renderer.uploader(), std::chrono::seconds(10));
    EXPECT_TRUE(renderer.offered.empty());
}

// Where the files come over the network (the browser), the folder is listed from the build's list
// and pictures asked for ahead go to be fetched; those of a mounted package are in memory and are
// decoded here as before.
TEST_F(ResourceCache, AFetchingFolderIsListedByItsListAndPrefetchedByItsHook) {
    eng::Resources resources(root / "not-on-disk");
    resources.Mount("package", {{"Texture/Packed.png", Png(4, 4, 10)}});
    std::vector<std::string> listedFolders;
    resources.SetFileLister([&](const std::string& folder) {
        listedFolders.push_back(folder);
        return std::vector<std::string>{"Texture/A.png", "Texture/Sub/B.png", "Texture/notes.json",
                                        "Elsewhere/C.png"};
    });
    std::vector<std::string> fetched;
    resources.SetPrefetchHook([&](const std::vector<std::string>& files) { fetched = files; });
    resources.SetFileReader(
        [&](const std::string& relative) -> std::optional<std::vector<std::uint8_t>> {
            if (relative == "Texture/A.png") {
                return Png(8, 8, 200);
            }
            return std::nullopt;
        });

    const auto pictures = resources.PicturesUnder("Texture");
    EXPECT_EQ(listedFolders, std::vector<std::string>{"Texture/"});
    EXPECT_EQ(pictures, (std::vector<std::string>{"Texture/A", "Texture/Packed", "Texture/Sub/B"}));
    resources.QueuePrefetch(pictures);
    EXPECT_EQ(fetched, (std::vector<std::string>{"Texture/A.png", "Texture/Sub/B.png"}));
    resources.WaitForPrefetch();
    EXPECT_TRUE(resources.LoadSprite("Texture/Packed")->pixelsHeld());

    // A picture knows the folder's file it came from; one from a package has none, since a back
    // end that decoded the folder's file would show the wrong picture.
    EXPECT_EQ(resources.LoadSprite("Texture/A")->source(), "Texture/A.png");
    EXPECT_EQ(resources.LoadSprite("Texture/Packed")->source(), "");
}

TEST_F(ResourceCache, FilesAreReadWholeAndExactly) {
    std::string text = "{\"a\": \"\r\n\"}";
    text.push_back('\0');
    text += std::string(300000, 'x');
    std::ofstream(root / "Big.txt", std::ios::binary).write(text.data(), text.size());
    eng::Resources resources(root);
    EXPECT_EQ(resources.LoadText("Big"), text);
}

// Pictures readied for a level stay decoded until the level loads them, whatever the cap on the
// recently used; dropped ones are read again when needed.
TEST_F(ResourceCache, PrefetchedPicturesAreHeldUntilLoadedOrDropped) {
    eng::Resources resources(root, 0);
    resources.QueuePrefetch({"Texture/A", "Texture/Nothing"});
    resources.WaitForPrefetch();
    EXPECT_EQ(resources.livePictures(), 0u) << "held aside until loaded";
    const auto a = resources.LoadSprite("Texture/A");
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->pixelsHeld());
    EXPECT_EQ(resources.LoadSprite("Texture/Nothing"), nullptr);

    resources.QueuePrefetch({"Texture/B"});
    resources.WaitForPrefetch();
    resources.DropPrefetched();
    EXPECT_FALSE(resources.LoadSprite("Texture/B")->pixelsHeld());

    // One in use when queued is kept as it is: the same picture comes back.
    auto c = resources.LoadSprite("Texture/C");
    std::weak_ptr<const eng::Sprite> kept = c;
    resources.QueuePrefetch({"Texture/C"});
    c.reset();
    EXPECT_FALSE(kept.expired());
    EXPECT_EQ(resources.LoadSprite("Texture/C"), kept.lock());
}

TEST_F(ResourceCache, APrefetchedFileThatIsNoPictureRaisesWhenLoaded) {
    std::ofstream(root / "Texture" / "Bad.png") << "not a picture";
    eng::Resources resources(root);
    resources.QueuePrefetch({"Texture/Bad"});
    resources.WaitForPrefetch();
    EXPECT_THROW(resources.LoadSprite("Texture/Bad"), eng::EngineError);
    EXPECT_THROW(resources.LoadSprite("Texture/Bad"), eng::EngineError);
}

int parses = 0;

std::string Upper(const std::string& text, const std::string& path) {
    ++parses;
    if (text.find("broken") != std::string::npos) {
        throw eng::EngineError(path + ": broken");
    }
    std::string upper = text;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return upper;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST_F(ResourceCache, ParsedDataIsMadeOnceAndABrokenFileRaisesEveryTime) {
    Write(root / "Data.txt", "abc");
    Write(root / "Broken.json", "broken");
    eng::Resources resources(root);
    parses = 0;
    const auto first = resources.LoadParsed<std::string>("Data", &Upper);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "ABC");
    EXPECT_EQ(resources.LoadParsed<std::string>("Data", &Upper), first);
    EXPECT_EQ(parses, 1);
    EXPECT_EQ(resources.LoadParsed<std::string>("Missing", &Upper), nullptr);
    for (int i = 0; i < 2; ++i) {
        try {
            resources.LoadParsed<std::string>("Broken", &Upper);
            ADD_FAILURE() << "no error";
        } catch (const eng::EngineError& e) {
            EXPECT_STREQ(e.what(), "Broken: broken");
        }
    }
}

TEST_F(ResourceCache, QueuedParsingIsReadAheadAndAMountedPackageWins) {
    Write(root / "Ahead.json", "ahead");
    Write(root / "Later.json", "later");
    eng::Resources resources(root);
    resources.QueueParse<std::string>("Ahead", &Upper);
    resources.QueueParse<std::string>("Later", &Upper);
    resources.QueueTemplate("Nowhere");
    resources.WaitForPrefetch();
    // Read before the files went: the loads take what was read ahead.
    std::filesystem::remove(root / "Ahead.json");
    parses = 0;
    ASSERT_TRUE(resources.LoadParsed<std::string>("Ahead", &Upper));
    EXPECT_EQ(*resources.LoadParsed<std::string>("Ahead", &Upper), "AHEAD");
    EXPECT_EQ(parses, 0);
    // What was read ahead of a package mounted after it is read again from the package.
    const std::string packed = "packed";
    resources.Mount("package",
                    {{"Later.json", std::vector<std::uint8_t>(packed.begin(), packed.end())}});
    EXPECT_EQ(*resources.LoadParsed<std::string>("Later", &Upper), "PACKED");
    EXPECT_EQ(resources.LoadTemplate("Nowhere"), nullptr);
}

}  // namespace
