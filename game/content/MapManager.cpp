/*
 * Loads level layouts, moves the game between levels and readies a level's resources ahead of
 * time. StartLoadTestConfigAsset gets a parsed layout and Apply copies it into the manager's
 * lists, raising any error the parser stored. Next and Replay load the layout first, then close
 * the level screen and have NextGame open it again. PrepareLevel only queues or caches work and
 * passes over screens and pieces that raise an EngineError, leaving the real opening to report
 * them. The level number and stage records come from GameStage.
 */
#include "game/content/MapManager.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineError.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/content/GameStage.h"
#include "game/content/LevelLayout.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ScreenNames.h"
#include "game/shell/UIManager.h"

namespace game {
namespace {

// Without a GameEntry instance the device counts as not a pad. Closing and opening both ask here,
// so they name the same screen as long as that answer stays the same.
const char* LevelScreen() {
    const bool pad = GameEntry::instance && GameEntry::instance->IsPad();
    return pad ? ScreenNames::kLevelUIIPAD : ScreenNames::kLevelUI;
}

}  // namespace

// Level 7 gives "Texture/MapLevel/7/Js7". PrepareLevel and StartLoadTestConfigAsset must both
// build the path here, so that the layout queued is the layout later asked for.
std::string MapManager::LayoutPath(int id) {
    const std::string n = std::to_string(id);
    return "Texture/MapLevel/" + n + "/Js" + n;
}

void MapManager::Awake() {
    if (!instance) {
        instance = SelfRef<MapManager>();
    }
    world().DontDestroyOnLoad(gameObject());
}

void MapManager::StartLoadTestConfigAsset(int id) {
    const std::string path = LayoutPath(id);
    const auto layout =
        world().Service<eng::Resources>().LoadParsed<LevelLayout>(path, &LevelLayout::Parse);
    // A layout that could not be had at all is reported here; one that is broken inside comes back
    // with its error text and raises in Apply.
    if (!layout) {
        throw eng::EngineError("no layout for level " + std::to_string(id) + " (" + path + ")");
    }
    try {
        Apply(*layout);
    } catch (const std::exception& e) {
        // Name the file, so the broken level can be found.
        throw eng::EngineError(path + ".json: " + e.what());
    }
}

void MapManager::ParsingContent(const std::string& data) {
    // Text given directly has no file, so errors from here carry no path.
    Apply(LevelLayout::Parse(data, {}));
}

void MapManager::Apply(const LevelLayout& layout) {
    FurnitureList = layout.elements;
    for (const FurnitureItemData& child : layout.children) {
        FurnitureChilds[child.Parent].push_back(child);
    }
    // Parse stores its error instead of raising, so this is where a broken layout surfaces. It
    // comes last, after the elements read before the fault have been taken over.
    if (!layout.error.empty()) {
        throw eng::EngineError(layout.error);
    }
}

void MapManager::PrepareLevel(int id) {
    auto& resources = world().Service<eng::Resources>();
    const std::string n = std::to_string(id);
    resources.QueueParse<LevelLayout>(LayoutPath(id), &LevelLayout::Parse);
    // Only one level is readied at a time.
    resources.DropPrefetched();
    // Queued after the drop above, so that the drop clears what an earlier level left and not this
    // level's pictures.
    resources.QueuePrefetch(resources.PicturesUnder("Texture/MapLevel/" + n));
    // The screen, board and tutorial the level opens with: their pictures too, or the level's
    // first frame decodes every one not drawn before.
    std::vector<std::string> screens{Singleton<UIManager>::Instance().UIPath + LevelScreen(),
                                     kBoardTemplate};
    if (HasTutorial(id)) {
        screens.emplace_back(kGuidanceTemplate);
    }
    for (const std::string& screen : screens) {
        // The try sits inside the loop, so one broken screen does not keep the others from being
        // readied.
        try {
            // Templates are kept for the run: their picture lists are read once.
            auto known = screenPictures_.find(screen);
            if (known == screenPictures_.end()) {
                const auto parsed = resources.LoadTemplate(screen);
                if (!parsed) {
                    // Nothing is remembered for a template that did not load, so the next
                    // PrepareLevel tries it again.
                    continue;
                }
                known = screenPictures_.emplace(screen, PicturesIn(parsed->root)).first;
            }
            resources.QueuePrefetch(known->second);
        } catch (const eng::EngineError&) {
            // Opening the level reports a broken screen.
        }
    }
    for (const std::string& animal : AnimalsOf(id)) {
        try {
            const auto piece = resources.LoadTemplate(kAnimalTemplates + animal);
            if (!piece) {
                continue;
            }
            for (const std::string& skeleton : SkeletonsIn(piece->root)) {
                eng::SkeletonData::QueueLoad(resources, skeleton);
                // A skeleton's pictures lie beside it.
                if (const auto slash = skeleton.find_last_of('/'); slash != std::string::npos) {
                    // For a skeleton "a/b/cat" this queues the pictures under "a/b"; a path
                    // without a slash names no folder and is skipped.
                    resources.QueuePrefetch(resources.PicturesUnder(skeleton.substr(0, slash)));
                }
            }
        } catch (const eng::EngineError&) {
            // The level's own opening reports a broken piece.
        }
    }
}

void MapManager::ForgetPrepared() {
    world().Service<eng::Resources>().DropPrefetched();
}

// Returns no names when there is no GameStage or the id lies outside 1 to the number of records.
// Unlike GameStage::CurrentRecord it does not raise, since its result only guides preparation.
std::vector<std::string> MapManager::AnimalsOf(int id) const {
    std::vector<std::string> names;
    if (!GameStage::instance) {
        return names;
    }
    const auto& records = GameStage::instance->gameStageData.list;
    if (id < 1 || static_cast<std::size_t>(id) > records.size()) {
        return names;
    }
    // "Puppy*2,Kitty*1"; the level screen checks the text when it builds the tray.
    std::string_view text = records[static_cast<std::size_t>(id) - 1].animal;
    // Each pass takes the text up to the next comma, cuts it at the star and trims it. " Puppy
    // *2,,Kitty" yields "Puppy" and "Kitty"; the blank entry between the commas is dropped. A name
    // listed twice is returned twice.
    while (!text.empty()) {
        const auto comma = text.find(',');
        std::string_view entry = text.substr(0, comma);
        entry = entry.substr(0, entry.find('*'));
        const auto first = entry.find_first_not_of(" \t\r\n");
        if (first != std::string_view::npos) {
            const auto last = entry.find_last_not_of(" \t\r\n");
            names.emplace_back(entry.substr(first, last - first + 1));
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return names;
}

// Collects the node's own skeletons first, then those of its children, depth first. Duplicates
// stay in, and anything of an unexpected shape is passed over.
std::vector<std::string> MapManager::SkeletonsIn(const eng::Json& node) {
    std::vector<std::string> paths;
    if (!node.is_object()) {
        return paths;
    }
    if (const auto components = node.find("components");
        components != node.end() && components->is_array()) {
        for (const auto& component : *components) {
            if (component.is_object() && component.value("type", "") == "AnimalSkeleton") {
                if (const auto data = component.find("skeletonData");
                    data != component.end() && data->is_string()) {
                    paths.push_back(data->get<std::string>());
                }
            }
        }
    }
    if (const auto children = node.find("children");
        children != node.end() && children->is_array()) {
        for (const auto& child : *children) {
            auto below = SkeletonsIn(child);
            paths.insert(paths.end(), below.begin(), below.end());
        }
    }
    return paths;
}

std::vector<std::string> MapManager::PicturesIn(const eng::Json& node) {
    std::vector<std::string> paths;
    // A lambda cannot call itself by name, so it receives itself as the first argument. Iterating
    // a JSON object yields its values, so member names are not taken for picture paths.
    const auto visit = [&paths](const auto& self, const eng::Json& value) -> void {
        if (value.is_string()) {
            const auto& text = value.get_ref<const std::string&>();
            if (text.starts_with(kPictureFolder)) {
                paths.push_back(text);
            }
        } else if (value.is_structured()) {
            for (const auto& item : value) {
                self(self, item);
            }
        }
    };
    visit(visit, node);
    // std::unique removes only neighbouring duplicates, so the list has to be sorted first.
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

void MapManager::Next() {
    // The number moves on only once the next layout has parsed: a level that cannot open leaves
    // the one being played as it was.
    const int next = GameStage::instance->Level + 1;
    StartLoadTestConfigAsset(next);
    GameStage::instance->Level = next;
    Singleton<UIManager>::Instance().Close(LevelScreen());
    // NextGame is passed as text, so renaming the method means changing this string here and in
    // Replay.
    Invoke("NextGame", 0.2);
}

// Takes the same steps as Next but keeps Level, so the current layout is applied afresh before the
// screen closes.
void MapManager::Replay() {
    StartLoadTestConfigAsset(GameStage::instance->Level);
    Singleton<UIManager>::Instance().Close(LevelScreen());
    Invoke("NextGame", 0.2);
}

void MapManager::NextGame() {
    Singleton<UIManager>::Instance().Open(LevelScreen());
}

void MapManager::AudioClose() {
    // Without an AudioSource on this object, both music methods do nothing.
    if (auto music = GetComponent<eng::AudioSource>()) {
        music->Stop();
    }
}

void MapManager::AudioPlay() {
    if (auto music = GetComponent<eng::AudioSource>()) {
        music->Play();
    }
}

}  // namespace game
