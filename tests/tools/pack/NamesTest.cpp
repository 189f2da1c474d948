#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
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

std::vector<Text> readTexts() {
    std::vector<Text> texts;
    for (const auto& file : fs::directory_iterator(test::sourceDir() / "assets/strings"))
        collect(YAML::LoadFile(file.path().string()), file.path().stem().string(), texts);
    return texts;
}

// Read once: every test of this file looks at the same tables.
const std::vector<Text>& allTexts() {
    static const std::vector<Text> texts = readTexts();
    return texts;
}

// A thing that the player meets in many texts, as the glossary beside the strings names it in one language.
struct Name {
    std::string thing;
    std::string language;
    std::regex english;
    std::optional<std::regex> said;
    std::vector<std::regex> notSaid;
    std::vector<std::string> notSaidAsWritten;
    // Texts that mean the thing whatever word their English uses.
    std::vector<std::string> alsoIn;
};

void PrintTo(const Name& name, std::ostream* out) {
    *out << name.thing << " in " << name.language;
}

std::vector<std::string> listOf(const YAML::Node& node) {
    return node ? node.as<std::vector<std::string>>() : std::vector<std::string>{};
}

std::vector<Name> glossary(const fs::path& file) {
    std::vector<Name> names;
    for (const auto& thing : YAML::LoadFile(file.string())) {
        const auto& entry = thing.second;
        for (const auto& language : entry) {
            const auto code = language.first.as<std::string>();
            if (code == "english" || code == "alsoIn")
                continue;
            const auto& word = language.second;
            Name name{thing.first.as<std::string>(), code,
                      std::regex{entry["english"].as<std::string>(), std::regex::icase},
                      std::nullopt, {}, listOf(word["not"]),
                      listOf(word["alsoIn"] ? word["alsoIn"] : entry["alsoIn"])};
            if (word["said"])
                name.said.emplace(word["said"].as<std::string>(), std::regex::icase);
            for (const auto& pattern : name.notSaidAsWritten)
                name.notSaid.emplace_back(pattern, std::regex::icase);
            names.push_back(std::move(name));
        }
    }
    return names;
}

// The texts of one language that name the thing by another word, or not by its own.
std::vector<std::string> astray(const Name& name, const std::vector<Text>& texts, int& named) {
    std::vector<std::string> found;
    for (const Text& text : texts) {
        if (!std::regex_search(text.byLanguage["en"].as<std::string>(), name.english) &&
            std::ranges::find(name.alsoIn, text.where) == name.alsoIn.end())
            continue;
        ++named;
        const std::string translated =
            text.byLanguage[name.language] ? text.byLanguage[name.language].as<std::string>() : "";
        const bool callsIt = !name.said || std::regex_search(translated, *name.said);
        const bool strays = std::ranges::any_of(
            name.notSaid, [&](const std::regex& other) { return std::regex_search(translated, other); });
        if (!callsIt || strays)
            found.push_back(fmt::format("{}: {}", text.where, translated));
    }
    return found;
}

const fs::path glossaryFile = test::sourceDir() / "assets/glossary.yaml";

class Names : public testing::TestWithParam<Name> {};

TEST_P(Names, AreTheSameInEveryTextThatNamesTheThing) {
    const Name& name = GetParam();
    const auto texts = allTexts();
    std::vector<std::string> unknown = name.alsoIn;
    for (const Text& text : texts)
        std::erase(unknown, text.where);
    int named = 0;
    EXPECT_THAT(astray(name, texts, named), testing::IsEmpty());
    EXPECT_GE(named, 2);
    EXPECT_THAT(unknown, testing::IsEmpty()) << "no such text";
}

INSTANTIATE_TEST_SUITE_P(, Names, testing::ValuesIn(glossary(glossaryFile)),
                         [](const auto& info) { return fmt::format("{}_{}", info.param.thing, info.param.language); });

// A glossary that names a second word for a thing finds the text that uses it.
TEST(Glossary, FindsATextThatCallsAThingByAnotherWord) {
    const auto file = fs::temp_directory_path() / "tarn-glossary-test.yaml";
    {
        std::ofstream out(file);
        out << "recruit:\n  english: '\\brecruit'\n  de: {said: Anwerb, not: ['\\bwerben']}\n";
    }
    const auto names = glossary(file);
    fs::remove(file);
    ASSERT_EQ(names.size(), 1u);
    std::vector<Text> texts(2);
    texts[0] = {"footer.texts.recruit", YAML::Load("{en: Recruit, de: Werben}")};
    texts[1] = {"recruit.texts.recruit", YAML::Load("{en: Recruit, de: Anwerben}")};
    int named = 0;
    EXPECT_THAT(astray(names[0], texts, named), testing::ElementsAre("footer.texts.recruit: Werben"));
    EXPECT_EQ(named, 2);
}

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
