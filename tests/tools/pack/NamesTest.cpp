#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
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
const std::regex squad{R"(\b(party|squad)\b)", std::regex::icase};

struct Case {
    const std::regex* english = nullptr;
    Name name;
};

void PrintTo(const Case& item, std::ostream* out) {
    PrintTo(item.name, out);
}

class Names : public testing::TestWithParam<Case> {};

TEST_P(Names, AreTheSameInEveryTextThatNamesTheThing) {
    const auto& [english, name] = GetParam();
    std::vector<std::string> astray;
    int named = 0;
    for (const Text& text : allTexts()) {
        if (!std::regex_search(text.byLanguage["en"].as<std::string>(), *english))
            continue;
        ++named;
        const std::string translated =
            text.byLanguage[name.language] ? text.byLanguage[name.language].as<std::string>() : "";
        const bool says = name.said.empty() || translated.find(name.said) != std::string::npos;
        const bool strays = std::ranges::any_of(
            name.notSaid, [&](const std::string& other) { return translated.find(other) != std::string::npos; });
        if (!says || strays)
            astray.push_back(fmt::format("{}: {}", text.where, translated));
    }
    EXPECT_GE(named, 2);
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
        Case{&squad, Name{"squad", "kr", "", {"파티"}}}, Case{&squad, Name{"squad", "es", "", {"grupo"}}},
        Case{&squad, Name{"squad", "jp", "", {"パーティ"}}}, Case{&squad, Name{"squad", "de", "", {"Gruppe"}}}),
    [](const auto& info) { return fmt::format("{}_{}", info.param.name.thing, info.param.name.language); });

} // namespace
