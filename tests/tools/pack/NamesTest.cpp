#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>

namespace {

namespace fs = std::filesystem;

// One text in every language, as the string tables give it.
struct Text {
    std::string where;
    YAML::Node byLanguage;
};

void collect(const YAML::Node& node, const std::string& where, std::vector<Text>& texts) {
    if (node.IsMap() && node["en"] && node["en"].IsScalar()) {
        texts.push_back({where, node});
        return;
    }
    if (!node.IsMap())
        return;
    for (const auto& entry : node)
        collect(entry.second, where + "." + entry.first.as<std::string>(), texts);
}

std::vector<Text> allTexts() {
    std::vector<Text> texts;
    for (const auto& file : fs::directory_iterator(test::sourceDir() / "assets/strings"))
        collect(YAML::LoadFile(file.path().string()), file.path().stem().string(), texts);
    return texts;
}

// A thing that the player meets in many texts. Wherever the English names it, each language calls it by one name.
struct Name {
    std::string thing;
    std::string language;
    std::string said;
    std::vector<std::string> notSaid;
};

void PrintTo(const Name& name, std::ostream* out) {
    *out << name.thing << " in " << name.language;
}

const std::regex labsPen{R"(\bpen\b)", std::regex::icase};
const std::regex lab{R"(\blab\b)", std::regex::icase};
const std::regex squad{R"(\b(party|parties|squads?)\b)", std::regex::icase};
const std::regex post{R"(\bposts?\b)", std::regex::icase};
const std::regex goldenKey{R"(\bgolden keys?\b)", std::regex::icase};
const std::regex fever{R"(^(?!Hay Fever$)[\s\S]*\bfever\b)", std::regex::icase};
const std::regex troop{R"(\btroops?\b)", std::regex::icase};
const std::regex special{R"(\bspecial units?\b|\bspecials\b)", std::regex::icase};

struct Case {
    const std::regex* english = nullptr;
    Name name;
    // Texts that mean the thing whatever word their English uses.
    std::vector<std::string> alsoIn{};
};

// Every text that speaks of the defence posts or of their gold.
const std::vector<std::string> postTextsInEnglish{"deploy.texts.reminder", "deploy.texts.wages",
                                                  "quests.texts.collectPostGold", "items.texts.jewel.desc",
                                                  "help.texts.away.title", "help.texts.away.desc"};
// The English footer names the posts' menu by what the player does there; every other language names the posts.
const std::vector<std::string> postTexts = [] {
    auto texts = postTextsInEnglish;
    texts.push_back("footer.texts.deploy");
    return texts;
}();

void PrintTo(const Case& item, std::ostream* out) {
    PrintTo(item.name, out);
}

// Whether the text has the word in it, taking no heed of the case of Latin letters.
bool says(std::string text, std::string word) {
    const auto lower = [](std::string& s) {
        std::ranges::transform(s, s.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    };
    lower(text);
    lower(word);
    return text.find(word) != std::string::npos;
}

class Names : public testing::TestWithParam<Case> {};

TEST_P(Names, AreTheSameInEveryTextThatNamesTheThing) {
    const auto& [english, name, alsoIn] = GetParam();
    std::vector<std::string> astray;
    int named = 0;
    std::vector<std::string> unknown = alsoIn;
    for (const Text& text : allTexts()) {
        std::erase(unknown, text.where);
        if (!std::regex_search(text.byLanguage["en"].as<std::string>(), *english) &&
            std::ranges::find(alsoIn, text.where) == alsoIn.end())
            continue;
        ++named;
        const std::string translated =
            text.byLanguage[name.language] ? text.byLanguage[name.language].as<std::string>() : "";
        const bool callsIt = name.said.empty() || says(translated, name.said);
        const bool strays =
            std::ranges::any_of(name.notSaid, [&](const std::string& other) { return says(translated, other); });
        if (!callsIt || strays)
            astray.push_back(fmt::format("{}: {}", text.where, translated));
    }
    EXPECT_GE(named, 2);
    EXPECT_THAT(unknown, testing::IsEmpty()) << "no such text";
    EXPECT_THAT(astray, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , Names,
    testing::Values(
        Case{&labsPen, Name{"pen", "kr", "우리", {"탱크"}}}, Case{&labsPen, Name{"pen", "cn_t", "圍欄", {"水槽"}}},
        Case{&labsPen, Name{"pen", "cn_s", "围栏", {"水槽"}}}, Case{&labsPen, Name{"pen", "es", "orral", {"tanque"}}},
        Case{&labsPen, Name{"pen", "jp", "檻", {"タンク", "おり"}}}, Case{&labsPen, Name{"pen", "ru", "агон", {"бак"}}},
        Case{&labsPen, Name{"pen", "de", "Pferch", {"Gehege", "Tank"}}},
        // Research is the Tech menu's word; the lab is a room.
        Case{&lab, Name{"lab", "jp", "", {"研究所"}}},
        // The units that fight from the squad bar, which the Party menu trains.
        Case{&squad, Name{"squad", "kr", "", {"파티", "분대"}}}, Case{&squad, Name{"squad", "es", "", {"grupo", "escuadra"}}},
        Case{&squad, Name{"squad", "jp", "", {"パーティ"}}}, Case{&squad, Name{"squad", "de", "", {"Gruppe"}}},
        // The defence posts earn gold; the squad is the one that fights from the squad bar.
        Case{&post, Name{"post", "en", "post", {"squad"}}, postTextsInEnglish},
        Case{&post, Name{"post", "kr", "초소", {"파견", "분대"}}, postTexts},
        Case{&post, Name{"post", "cn_t", "據點", {"派遣", "小隊"}}, postTexts},
        Case{&post, Name{"post", "cn_s", "据点", {"派遣", "小队"}}, postTexts},
        Case{&post, Name{"post", "es", "uesto", {"scuadr"}}, postTexts},
        Case{&post, Name{"post", "jp", "拠点", {"配備", "分隊"}}, postTexts},
        Case{&post, Name{"post", "ru", "ост", {"тряд", "Дозор"}}, postTexts},
        Case{&post, Name{"post", "de", "Posten", {"Trupp"}}, postTexts},
        // The wallet's name for the keys that open worlds.
        Case{&goldenKey, Name{"goldenKey", "jp", "黄金の鍵", {"カギ"}}},
        Case{&goldenKey, Name{"goldenKey", "cn_t", "金鑰匙", {"黃金鑰匙"}}},
        Case{&goldenKey, Name{"goldenKey", "cn_s", "金钥匙", {"黄金钥匙"}}},
        Case{&goldenKey, Name{"goldenKey", "de", "Goldschlüssel", {}}},
        // The lab's fever gauge; a scarecrow's hay fever is no such thing.
        Case{&fever, Name{"fever", "ru", "", {"жиотаж"}}},
        // The units that merging and recruiting bring, which the Specials tab lists.
        Case{&special, Name{"special", "es", "special", {}}}, Case{&special, Name{"special", "ru", "соб", {}}},
        Case{&special, Name{"special", "de", "Spezialeinheit", {}}},
        // The followers that a unit leads, who are not the squad it fights in.
        Case{&troop, Name{"troop", "de", "Gefolge", {}}}),
    [](const auto& info) { return fmt::format("{}_{}", info.param.name.thing, info.param.name.language); });

// Which words of a name start with a capital, as "Golden Key" and "golden keys" differ. Only Latin and Cyrillic
// letters have a case.
std::string capitals(const std::string& said) {
    std::string shape;
    bool wordStart = true;
    for (std::size_t at = 0; at < said.size(); ++at) {
        const auto byte = static_cast<unsigned char>(said[at]);
        if (said[at] == ' ') {
            wordStart = true;
            continue;
        }
        if (wordStart) {
            const bool latinCapital = byte >= 'A' && byte <= 'Z';
            // Cyrillic capitals are U+0410 to U+042F: D0 90 to D0 AF.
            const bool cyrillicCapital = byte == 0xD0 && at + 1 < said.size() &&
                                         static_cast<unsigned char>(said[at + 1]) >= 0x90 &&
                                         static_cast<unsigned char>(said[at + 1]) <= 0xAF;
            shape += latinCapital || cyrillicCapital ? 'A' : 'a';
            wordStart = false;
        }
    }
    return shape;
}

// Whether a match starts a sentence, where a capital says nothing of the name.
bool startsSentence(const std::string& text, std::size_t at) {
    while (at > 0 && (text[at - 1] == ' ' || text[at - 1] == '\n'))
        --at;
    if (at == 0)
        return true;
    const std::string_view before = std::string_view(text).substr(0, at);
    return before.ends_with('.') || before.ends_with('!') || before.ends_with('?') || before.ends_with("¿") ||
           before.ends_with("¡");
}

// The item's own name is written as the names of all items are; the texts that speak of it write it one way.
TEST(GoldenKey, IsWrittenOneWayInTheTextsOfEachLanguage) {
    const std::pair<std::string, std::regex> names[] = {
        {"en", std::regex{R"(\bgolden keys?\b)", std::regex::icase}},
        {"es", std::regex{R"(\bllaves? doradas?\b)", std::regex::icase}},
        {"ru", std::regex{R"((З|з)олот\S* ключ)"}},
    };
    for (const auto& [language, name] : names) {
        std::map<std::string, std::vector<std::string>> byShape;
        for (const Text& text : allTexts()) {
            if (text.where.ends_with(".name") || !text.byLanguage[language])
                continue;
            const std::string said = text.byLanguage[language].as<std::string>();
            for (auto match = std::sregex_iterator(said.begin(), said.end(), name); match != std::sregex_iterator();
                 ++match) {
                if (!startsSentence(said, static_cast<std::size_t>(match->position())))
                    byShape[capitals(match->str())].push_back(text.where);
            }
        }
        EXPECT_GE(byShape.size(), 1) << language;
        EXPECT_LE(byShape.size(), 1) << language << ": " << testing::PrintToString(byShape);
    }
}

} // namespace
