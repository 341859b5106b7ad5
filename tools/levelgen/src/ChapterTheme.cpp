/*
 * Holds the table of chapters, with their names, colours, obstacle kinds and level titles, and
 * finds the chapter a level belongs to. All builds the table anew on each call, and the order of
 * its add calls numbers the chapters. ForLevel relies on that order: it works out a position from
 * the level number and copies the entry there.
 */
#include "tools/levelgen/src/ChapterTheme.h"

#include <stdexcept>

namespace levelgen {

std::vector<ChapterTheme> ChapterTheme::All() {
    std::vector<ChapterTheme> all;
    // The arguments go by position, and many neighbours share a type: three strings first, then
    // five colours as ground, detail, rim, light block and dark block. Two swapped values still
    // compile, so check the order when editing.
    auto add = [&all](std::string title, std::string name, std::string id, ThemeId theme,
                      std::uint32_t ground, std::uint32_t detail, std::uint32_t rim,
                      std::uint32_t light, std::uint32_t dark, std::vector<std::string> obstacles,
                      std::vector<LevelNote> levels) {
        ChapterTheme chapter;
        // Counted before the push, so the first chapter gets 1. Inserting a chapter in the middle
        // renumbers those after it and shifts their levels by ten.
        chapter.index = static_cast<int>(all.size()) + 1;
        chapter.title = std::move(title);
        chapter.name = std::move(name);
        chapter.id = std::move(id);
        chapter.theme = theme;
        chapter.ground = Rgba::Hex(ground);
        chapter.groundDetail = Rgba::Hex(detail);
        chapter.rim = Rgba::Hex(rim);
        chapter.blockLight = Rgba::Hex(light);
        chapter.blockDark = Rgba::Hex(dark);
        chapter.obstacles = std::move(obstacles);
        chapter.levels = std::move(levels);
        all.push_back(std::move(chapter));
    };
    // Each list of levels needs exactly kLevelsPerChapter rows, in playing order. The second
    // string of a row is an animal's English name, spelled as in AnimalCatalog.
    add("第一章", "青青草地", "meadow", ThemeId::Meadow, 0xB9E09B, 0x97CC7C, 0x86BE6E, 0xFBF7E1,
        0xF1EBCB, {"Rock", "Bush", "Mushroom"},
        {{"初遇小狗", "Puppy"},
         {"转转小猫", "Kitty"},
         {"小鸡出壳", "Chick"},
         {"兔子蹦蹦跳", "Bunny"},
         {"小猪找泥坑", "Piglet"},
         {"仓鼠的瓜子", "Hamster"},
         {"熊猫吃竹子", "Panda"},
         {"狐狸的尾巴", "Fox"},
         {"小熊晒太阳", "Bear"},
         {"考拉抱抱", "Koala"}});
    add("第二章", "阳光海滩", "beach", ThemeId::Beach, 0xF7DDAE, 0xEFC98E, 0x8FD0E0, 0xFFF8E6,
        0xFBEBCB, {"Shell", "Sandcastle", "Starfish"},
        {{"螃蟹横着走", "Crab"},
         {"海豹晒肚皮", "Seal"},
         {"企鹅来度假", "Penguin"},
         {"小鸭戏水", "Duck"},
         {"乌龟慢慢爬", "Turtle"},
         {"水獭捡贝壳", "Otter"},
         {"青蛙跳水", "Frog"},
         {"腊肠狗冲浪", "Doxie"},
         {"小蛇晒太阳", "Snake"},
         {"小猫看日落", "Kitty"}});
    add("第三章", "秘密森林", "forest", ThemeId::Forest, 0x9CCB8C, 0x7DB476, 0x6A9E62, 0xF4F3DC,
        0xE6E8C8, {"Log", "Stump", "Mushroom"},
        {{"松鼠藏松果", "Squirrel"},
         {"刺猬的蘑菇", "Hedgehog"},
         {"小鹿迷路了", "Deer"},
         {"猫头鹰夜话", "Owl"},
         {"浣熊洗果子", "Raccoon"},
         {"河狸造水坝", "Beaver"},
         {"小猴荡秋千", "Monkey"},
         {"壁虎捉迷藏", "Gecko"},
         {"小熊找蜂蜜", "Bear"},
         {"狐狸的音乐会", "Fox"}});
    add("第四章", "冰雪王国", "snow", ThemeId::Snow, 0xD3E8F6, 0xB9D7EE, 0xA3C7E6, 0xFFFFFF,
        0xEEF4FA, {"Snowman", "Ice", "Pine"},
        {{"企鹅滑冰", "Penguin"},
         {"海豹打雪仗", "Seal"},
         {"白兔踏雪", "Bunny"},
         {"北极狐的梦", "Fox"},
         {"小羊织围巾", "Lamb"},
         {"熊猫堆雪人", "Panda"},
         {"小鹿拉雪橇", "Deer"},
         {"仓鼠的暖炉", "Hamster"},
         {"猫头鹰守夜", "Owl"},
         {"小猫等雪停", "Kitty"}});
    add("第五章", "缤纷花园", "garden", ThemeId::Garden, 0xF7D4DF, 0xF0B9CB, 0xE7A4BB, 0xFFF9F3,
        0xFCEDE6, {"Pot", "Hedge", "Sunflower"},
        {{"老鼠偷花蜜", "Mouse"},
         {"小猪闻花香", "Piglet"},
         {"青蛙与荷叶", "Frog"},
         {"兔子种萝卜", "Bunny"},
         {"小鸡捉虫子", "Chick"},
         {"小蛇绕花藤", "Snake"},
         {"长颈鹿摘花", "Giraffe"},
         {"小狗挖宝藏", "Puppy"},
         {"羊驼散步", "Llama"},
         {"考拉的茶会", "Koala"}});
    add("第六章", "金秋农场", "autumn", ThemeId::Autumn, 0xF2C894, 0xE7AE6E, 0xD99A5C, 0xFFF4E2,
        0xF8E5C9, {"Pumpkin", "Hay", "Crate"},
        {{"小羊吃草", "Lamb"},
         {"南瓜里的老鼠", "Mouse"},
         {"松鼠过冬", "Squirrel"},
         {"小鸭排排队", "Duck"},
         {"刺猬背苹果", "Hedgehog"},
         {"羊驼收玉米", "Llama"},
         {"腊肠狗追落叶", "Doxie"},
         {"浣熊的秋游", "Raccoon"},
         {"河狸运木头", "Beaver"},
         {"老虎赶集", "Tiger"}});
    add("第七章", "甜甜糖果屋", "candy", ThemeId::Candy, 0xE6D3F3, 0xD5BCEB, 0xC7A6E2, 0xFFF9FC,
        0xF9ECF6, {"Lollipop", "Cupcake", "Donut"},
        {{"老虎吃棉花糖", "Tiger"},
         {"长颈鹿的冰淇淋", "Giraffe"},
         {"小猴偷糖果", "Monkey"},
         {"壁虎爬饼干墙", "Gecko"},
         {"小猫的蛋糕", "Kitty"},
         {"企鹅的布丁", "Penguin"},
         {"小猪的甜甜圈", "Piglet"},
         {"水獭的巧克力河", "Otter"},
         {"小熊的蜂蜜罐", "Bear"},
         {"螃蟹吹泡泡糖", "Crab"}});
    // The one chapter with a dark mat. Its detail colour is therefore lighter than the ground,
    // while in the others it is darker.
    add("第八章", "梦幻星空", "night", ThemeId::Night, 0x5B6796, 0x7683B3, 0x46517E, 0xF4F1FF,
        0xE6E2F8, {"Lantern", "Crystal", "Moonstone"},
        {{"猫头鹰数星星", "Owl"},
         {"小兔奔月", "Bunny"},
         {"狐狸的灯笼", "Fox"},
         {"乌龟看流星", "Turtle"},
         {"小鹿追萤火虫", "Deer"},
         {"羊驼的梦", "Llama"},
         {"老虎的摇篮曲", "Tiger"},
         {"熊猫的星空", "Panda"},
         {"小狗许愿", "Puppy"},
         {"晚安，小伙伴们", ""}});
    return all;
}

// Returns a copy, because the table it comes from ends with the call. Throws std::out_of_range for
// a level that no chapter holds.
ChapterTheme ChapterTheme::ForLevel(int level) {
    const std::vector<ChapterTheme> all = All();
    // Levels count from 1 and positions from 0: levels 1 and 10 both give 0, 11 gives 1 and 80
    // gives 7.
    const int index = (level - 1) / kLevelsPerChapter;
    // The test for level < 1 is needed on its own: integer division rounds towards zero, so level
    // 0 gives -1 / 10 = 0 and would pass as the first chapter. Level 81 gives 8 and fails the
    // second test.
    if (level < 1 || index >= static_cast<int>(all.size())) {
        throw std::out_of_range("no chapter holds level " + std::to_string(level));
    }
    return all[static_cast<std::size_t>(index)];
}

}  // namespace levelgen
