#include "runtime/scene/Font.h"
#include "runtime/storage/FolderAssets.h"
#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;
using Script = rt::Font::Script;

// Where a tutorial's line is shown: the speaker's box takes the lines as the text breaks them, and is four lines of
// 610 pixels; the caption over the lab and the panel of a thing that opens wrap at their width.
struct Room {
    float size; // in pixels, as the font's base size is
    float width;
    bool wraps;
    int lines;
};
const std::map<std::string, Room> roomOfKind = {
    {"say", {27, 610, false, 4}},
    {"focus", {26, 480, true, 2}},
    {"await", {26, 480, true, 2}},
    {"contents", {28, 520, true, 3}},
};

const std::pair<std::string, Script> languages[] = {
    {"en", Script::Other},
    {"de", Script::Other},
    {"es", Script::Other},
    {"ru", Script::Other},
    {"kr", Script::Korean},
    {"jp", Script::Japanese},
    {"cn_t", Script::TraditionalChinese},
    {"cn_s", Script::SimplifiedChinese},
};

std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find(at, from)) != std::string::npos; from = end + 1)
        pieces.push_back(text.substr(from, end - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The rows of a table, each as its cells by heading.
std::vector<std::map<std::string, std::string>> readRows(const fs::path& table) {
    std::vector<std::map<std::string, std::string>> rows;
    std::ifstream in(table);
    std::vector<std::string> headings;
    for (std::string row; std::getline(in, row);) {
        if (row.starts_with('#'))
            continue;
        std::vector<std::string> cells = split(row, ',');
        std::ranges::transform(cells, cells.begin(), trimmed);
        if (headings.empty()) {
            headings = std::move(cells);
            continue;
        }
        auto& byHeading = rows.emplace_back();
        for (std::size_t at = 0; at < headings.size(); ++at)
            byHeading[headings[at]] = at < cells.size() ? cells[at] : "";
    }
    return rows;
}

// Each line that the tutorials show, with the kind of step that shows it.
std::map<std::string, std::string> kindOfLine() {
    std::map<std::string, std::string> kinds;
    for (const auto& file : fs::directory_iterator(test::sourceDir() / "assets/tables/tutorial")) {
        for (auto& row : readRows(file.path()))
            if (!row["line"].empty())
                kinds[row["line"]] = row["kind"];
    }
    return kinds;
}

// How wide a line is in a font of `size` pixels, with its outline.
float widthOf(rt::Font& font, const std::string& text, float size) {
    return (font.layout(text)->size().width + 2 * rt::Font::outlineWidth) * size / rt::Font::baseSize;
}

// No line of a tutorial runs out of its box or wraps into more lines than the box has, in any language.
TEST(TutorialLines, FitTheirBoxInEveryLanguage) {
    rt::FolderAssets assets{test::packDir()};
    rt::Font font{assets};
    const auto texts = YAML::LoadFile((test::sourceDir() / "assets/strings/tutorial.yaml").string())["texts"];
    const auto kinds = kindOfLine();
    std::vector<std::string> tooLong;
    int measured = 0;
    for (const auto& [language, script] : languages) {
        font.setScript(script);
        for (const auto& [line, kind] : kinds) {
            const Room& room = roomOfKind.at(kind);
            const float scale = room.size / rt::Font::baseSize;
            const auto text = texts[line][language].as<std::string>();
            int lines = 0;
            float widest = 0;
            for (const auto& piece : split(text, '\n')) {
                const auto layout = font.layout(piece, room.wraps ? room.width / scale : 0);
                lines += std::max(layout->lineCount(), 1);
                widest = std::max(widest, (layout->size().width + 2 * rt::Font::outlineWidth) * scale);
            }
            ++measured;
            if (lines > room.lines || widest > room.width)
                tooLong.push_back(
                    fmt::format("{} {} ({}): {} lines, {:.0f} px: {}", language, line, kind, lines, widest, text));
        }
    }
    EXPECT_GE(measured, 8 * 40);
    EXPECT_THAT(tooLong, testing::IsEmpty());
}

// The strip over the lab shows the guide's current step as its quest's name and progress, "Clear stages (127/26)",
// on one line of 218 pixels at 20; a longer one scrolls through the box and is never read whole. A stage goal
// counts the best stage, read whole up to three figures (the first five chapters); every other goal counts up to
// its own figure.
TEST(GuideStrip, ShowsEveryStepWholeInEveryLanguage) {
    constexpr float lineSize = 20;
    constexpr float lineWidth = 218;
    constexpr int widestStage = 999;
    rt::FolderAssets assets{test::packDir()};
    rt::Font font{assets};
    const auto quests = YAML::LoadFile((test::sourceDir() / "assets/strings/quests.yaml").string())["texts"];
    const auto steps = readRows(test::sourceDir() / "assets/tables/guide_quest.csv");
    std::vector<std::string> tooLong;
    for (const auto& [language, script] : languages) {
        font.setScript(script);
        for (auto step : steps) {
            const int goal = std::stoi(step["goal"]);
            const bool stageGoal = step["title"] == "reachStage";
            const auto line = fmt::format("{} ({}/{})", quests[step["title"]][language].as<std::string>(),
                                          stageGoal ? widestStage : goal, stageGoal ? goal + 1 : goal);
            if (const float width = widthOf(font, line, lineSize); width > lineWidth)
                tooLong.push_back(fmt::format("{}: {:.0f} px: {}", language, width, line));
        }
    }
    EXPECT_GE(steps.size(), 10u);
    EXPECT_THAT(tooLong, testing::IsEmpty());
}

} // namespace
