#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/Resources.h"

namespace {

// A width x height PNG of one colour.
std::vector<std::uint8_t> Png(int width, int height, std::uint8_t red) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 255);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = red;
    }
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            bytes->insert(bytes->end(), static_cast<std::uint8_t*>(data),
                          static_cast<std::uint8_t*>(data) + size);
        },
        &out, width, height, 4, rgba.data(), width * 4);
    return out;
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

}  // namespace
