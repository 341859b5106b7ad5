// Checks of the browser build's own compiler and standard library, run under node: what the
// native tests cannot see because the native build never has these faults.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/backend/web/WebStore.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/RegisterCoreComponents.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/data/PictureDecoder.h"
#include "engine/data/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/UiSystem.h"
#include "tests/PngBytes.h"

namespace {

int failures = 0;

void Expect(bool ok, const std::string& what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL %s\n", what.c_str());
    }
}

class PhoneDevice : public eng::Device {
  public:
    std::string modelName() const override { return "iPhone12,1"; }
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
    std::filesystem::path persistentDataPath() const override { return "/tmp"; }
    bool OpenUrl(const std::string&) override { return false; }
    void Quit() override {}
};

struct ParseCase {
    const char* text;
    double value;
    int used;
    std::errc error;
};

// The number stand-in against what the standard from_chars gives for the same text.
void NumbersReadAsTheStandardReadsThem() {
    const double untouched = -99;
    const ParseCase cases[] = {
        {"0.5", 0.5, 3, {}},
        {"1e-3", 0.001, 4, {}},
        {"1", 1, 1, {}},
        {"0", 0, 1, {}},
        {"-0", -0.0, 2, {}},
        {"0.18", 0.18, 4, {}},
        {"2.5e2", 250, 5, {}},
        {"1E5", 100000, 3, {}},
        {"-3.25", -3.25, 5, {}},
        {".5", 0.5, 2, {}},
        {"5.", 5, 2, {}},
        {"1.5x", 1.5, 3, {}},
        {"1e", 1, 1, {}},
        {"0x10", 0, 1, {}},
        {"-0x10", -0.0, 2, {}},
        {"1e400", untouched, 5, std::errc::result_out_of_range},
        {"-1e400", untouched, 6, std::errc::result_out_of_range},
        {" 1", untouched, 0, std::errc::invalid_argument},
        {"+1", untouched, 0, std::errc::invalid_argument},
        {"abc", untouched, 0, std::errc::invalid_argument},
        {"", untouched, 0, std::errc::invalid_argument},
    };
    for (const ParseCase& c : cases) {
        double value = untouched;
        const std::size_t length = std::strlen(c.text);
        const auto result = std::from_chars(c.text, c.text + length, value);
        const std::string name = std::string("from_chars \"") + c.text + "\"";
        Expect(result.ec == c.error, name + ": error code");
        Expect(result.ptr - c.text == c.used, name + ": characters used");
        Expect(value == c.value && std::signbit(value) == std::signbit(c.value), name + ": value");
    }
    float single = 0;
    const char* tenth = "0.1";
    std::from_chars(tenth, tenth + 3, single);
    Expect(single == 0.1f, "from_chars float \"0.1\"");
}

// Shortest text that reads back as the same value of the same type.
void NumbersWriteShortest() {
    const auto write = [](auto value) {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    };
    Expect(write(0.5) == "0.5", "to_chars 0.5");
    Expect(write(0.1) == "0.1", "to_chars 0.1");
    Expect(write(1.0) == "1", "to_chars 1");
    Expect(write(0.18f) == "0.18", "to_chars 0.18f: " + write(0.18f));
    Expect(write(0.1f) == "0.1", "to_chars 0.1f: " + write(0.1f));
    Expect(write(123.456f) == "123.456", "to_chars 123.456f: " + write(123.456f));
    char tiny[2];
    Expect(std::to_chars(tiny, tiny + 2, 0.125).ec == std::errc::value_too_large,
           "to_chars into too small a buffer");
}

// A canvas with its own sorting inside another starts a batch of its own; what it holds must
// still draw with the alpha it has, not with whatever the walk's stack held before.
void ANestedSortedCanvasDrawsItsChildren() {
    eng::Log log;
    log.SetEcho(false);
    eng::Input input;
    PhoneDevice device;
    eng::World world;
    world.SetLog(log);
    world.Provide(input);
    world.Provide<eng::Device>(device);
    eng::RegisterCoreComponents(world.registry());
    eng::RegisterUiComponents(world.registry());
    eng::UiSystem& ui = eng::InstallUi(world);

    const auto rectObject = [&](const std::string& name, const eng::Ref<eng::GameObject>& under,
                                eng::Vec2 size) {
        auto object = world.CreateObject(name, under);
        object->ReplaceTransform(std::make_shared<eng::RectTransform>());
        world.RefreshActivation(*object);
        auto& rect = dynamic_cast<eng::RectTransform&>(object->transform());
        rect.SetSizeDelta(size);
        object->AddComponent<eng::Image>();
        return object;
    };
    auto root = rectObject("Root", {}, {540, 960});
    root->AddComponent<eng::Canvas>();
    auto popup = rectObject("Popup", root, {540, 960});
    auto sorted = popup->AddComponent<eng::Canvas>();
    sorted->SetOverrideSorting(true);
    sorted->SetSortingOrder(5);
    popup->GetComponent<eng::Image>()->SetColor({0, 0, 0, 0.5f});
    auto panel = rectObject("Panel", popup, {400, 300});
    rectObject("Title", panel, {300, 40});
    ui.UpdateCanvases();

    const auto commands = ui.CollectDrawCommands();
    Expect(commands.size() == 4, "nested sorted canvas: " + std::to_string(commands.size()) +
                                     " draw commands instead of 4");
    if (commands.size() == 4) {
        Expect(commands[1].vertices.at(0).color.a == 0.5f, "nested sorted canvas: its own image");
        Expect(commands[2].vertices.at(0).color.a == 1, "nested sorted canvas: the panel");
        Expect(commands[3].vertices.at(0).color.a == 1, "nested sorted canvas: the title");
    }
}

template <typename F>
bool Refused(F&& decode) {
    try {
        decode();
    } catch (const eng::PictureError&) {
        return true;
    } catch (const eng::EngineError&) {
        return true;
    }
    return false;
}

// The browser build's own picture decoder: the one the page's size check before the browser
// decodes runs on, and the one that decodes what the browser has not. Pixels come back exactly
// (no premultiplying, half-transparent ones included) and oversized or broken files are refused
// from their header.
void PicturesDecodeExactlyAndOversizedOnesAreRefused() {
    const int w = 3;
    const int h = 2;
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < w * h; ++i) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(40 * i), 200, 7,
                                 static_cast<std::uint8_t>(i * 51)});  // alpha 0 to 255
    }
    const auto png = pngtest::EncodePng(w, h, rgba);
    const eng::PictureSize size = eng::PictureDecoder::ReadSize(png);
    Expect(size.width == w && size.height == h, "pictures: the size from the header");
    const eng::DecodedPicture picture = eng::PictureDecoder::Decode(png);
    Expect(picture.width == w && picture.height == h && picture.rgba == rgba,
           "pictures: the pixels come back as written");

    const auto sprite = eng::Sprite::Deferred(png, "Sample", "Texture/Sample.png");
    Expect(sprite->source() == "Texture/Sample.png" && !sprite->pixelsHeld(),
           "pictures: a picture from a file knows its file and decodes when drawn");
    Expect(sprite->pixels() == rgba, "pictures: a deferred picture decodes the same");

    // A header claiming 9000 x 9000 pixels (more than a side may have): refused before anything is
    // decoded.
    auto huge = png;
    for (const int at : {16, 20}) {
        huge[at] = 0;
        huge[at + 1] = 0;
        huge[at + 2] = 0x23;
        huge[at + 3] = 0x28;
    }
    Expect(eng::PictureDecoder::ReadSize(huge).width == 9000, "pictures: a huge header reads");
    Expect(Refused([&] { eng::PictureDecoder::CheckSize(eng::PictureDecoder::ReadSize(huge)); }),
           "pictures: a huge header fails the size check");
    Expect(Refused([&] { eng::PictureDecoder::Decode(huge); }),
           "pictures: a huge one is not decoded");
    Expect(Refused([&] { eng::Sprite::Deferred(huge, "Huge"); }),
           "pictures: a huge one makes no picture");

    const std::vector<std::uint8_t> cut(png.begin(),
                                        png.begin() + static_cast<long>(png.size() / 2));
    Expect(Refused([&] { eng::PictureDecoder::Decode(cut); }), "pictures: a cut file is refused");
    const std::vector<std::uint8_t> text = {'{', '}', '\n'};
    Expect(Refused([&] { eng::PictureDecoder::ReadSize(text); }),
           "pictures: a file that is no picture is refused");
}

// A struct handed on by value in a function's last call: the callee must see the caller's
// copy even after it has called something else that uses the stack.
struct Shade {
    float alpha;
    float red;
    float green;
    float blue;
    int depth;
    int spare[3];
};

float shadeSeen = -1;

__attribute__((noinline)) void ScribbleOnTheStack() {
    volatile char scratch[256];
    for (volatile char& c : scratch) {
        c = static_cast<char>(0xAB);
    }
}

__attribute__((noinline)) void TakeShade(Shade shade, int more) {
    ScribbleOnTheStack();
    shadeSeen = shade.alpha;
    if (more > 0) {
        ++shade.depth;
        TakeShade(shade, more - 1);
    }
}

__attribute__((noinline)) void HandOnShade(Shade shade, int more) {
    shade.alpha *= 0.5f;
    TakeShade(shade, more);
}

void AStructPassedByValueInALastCallArrivesIntact() {
    // Through a volatile, so the compiler cannot see the value and fold the calls away.
    volatile int more = 2;
    HandOnShade(Shade{1.0f, 0, 0, 0, 0, {}}, more);
    Expect(shadeSeen == 0.5f, "a struct passed by value in a last call arrived as " +
                                  std::to_string(shadeSeen) + " instead of 0.5");
}

eng::Task<int> One() {
    co_return 1;
}

eng::Task<> CountToMany(int many, int& counted) {
    for (int i = 0; i < many; ++i) {
        counted += co_await One();
    }
}

// Tasks that finish at once hand over to their caller by a tail call; as plain calls, a long
// chain of them would run out of stack within one frame.
void ALongChainOfTasksThatFinishAtOnceRunsInOneFrame() {
    eng::Log log;
    log.SetEcho(false);
    eng::World world;
    world.SetLog(log);
    constexpr int kMany = 1'000'000;
    int counted = 0;
    world.StartRoutine(CountToMany(kMany, counted));
    world.Step(1.0 / 60.0);
    Expect(counted == kMany,
           "a chain of tasks counted " + std::to_string(counted) + " of " + std::to_string(kMany));
}

// What the store asked the page to write so far: one entry per transaction.
eng::Json StoreWrites() {
    std::ifstream in("/tmp/store-writes.json");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return text.empty() ? eng::Json::array() : eng::Json::parse(text);
}

// The browser's store: a set is one transaction, a group is one transaction of all its
// changes, and a group that throws writes nothing and leaves the values as they were.
void TheStoreWritesAGroupAsOneTransactionOrNotAtAll() {
    eng::WebStore store;
    Expect(store.GetInt("Kept") == 7 && store.GetString("Name") == "小明",
           "store: the page's values at start");
    store.SetInt("Alone", 1);
    Expect(StoreWrites().size() == 1, "store: a set outside a group is its own transaction");

    store.WriteTogether([&] {
        store.SetString("endGameTime", "2026-10-02 20:15:00");
        store.WriteTogether([&] { store.SetInt("ExitGameEnergyTime", 120); });
    });
    const eng::Json writes = StoreWrites();
    Expect(writes.size() == 2 && writes.back().size() == 2,
           "store: a group of two sets (one nested) is one transaction: " + writes.dump());

    bool thrown = false;
    try {
        store.WriteTogether([&] {
            store.SetInt("Kept", 8);
            store.DeleteAll();
            throw std::runtime_error("refused");
        });
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    Expect(thrown, "store: the group's exception passes on");
    Expect(StoreWrites().size() == 2, "store: a group that threw wrote something");
    Expect(store.GetInt("Kept") == 7 && store.GetInt("Alone") == 1,
           "store: a group that threw changed the values");
}

}  // namespace

int main() {
    TheStoreWritesAGroupAsOneTransactionOrNotAtAll();
    AStructPassedByValueInALastCallArrivesIntact();
    ALongChainOfTasksThatFinishAtOnceRunsInOneFrame();
    NumbersReadAsTheStandardReadsThem();
    NumbersWriteShortest();
    ANestedSortedCanvasDrawsItsChildren();
    PicturesDecodeExactlyAndOversizedOnesAreRefused();
    std::printf("web build checks: %s\n", failures == 0 ? "all passed" : "FAILED");
    return failures == 0 ? 0 : 1;
}
