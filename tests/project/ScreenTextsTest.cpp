#include "tests/support/Paths.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// What the player reads comes from the string tables, in the player's language. These few texts are the exceptions,
// shown as they are in every language, or never shown at all.
const std::set<std::string, std::less<>> fixedTexts{
    // Titles, errors and labels that stay the same in every language.
    "Check File {} / {}",
    "Error",
    "FaceBookLogin Error\\n",
    "Level {} {}",
    "Lv.",
    "Lv.<cffffff>{}",
    "Lv{}",
    "Message !!",
    "Network Error!!",
    "Network Message !!",
    "NPC  SERVER",
    "Point ",
    "Point {}",
    "REAL SERVER",
    "RESET RES  Ver :{}",
    "Rank ",
    "Rank {} <cFFFFFF> {}</c>",
    "STAGE  SERVER",
    "Save Error !!",
    "Save File CRC Error",
    "Stage {}",
    "Stage:{}/{}",
    "Step {}",
    "Win : {} Lose : {}",
    "fetch friends",
    "parser failed",
    "parser failed!!",
    // Never shown: stored defaults, a header, a support mail.
    "Content-Type: application/json",
    "Nick",
    "Pass",
    "Password",
    "[ASHCOMB VALE] HELP!!!",
    "Comment\\r\\n\\r\\n\\r\\n\\r\\n\\r\\nver={}\\r\\nmodel={}\\r\\nos={}\\r\\nsdk={}\\r\\ndevice_ver={}\\r\\nlan={}"
    "\\r\\nID={}",
};

// Where a literal goes to the log, the content misses, the analytics or a service, and not to the screen.
const std::regex unseen(
    R"(rt::log::|contentMiss|logAssertion|sendFabricCustomEvent|setAnalyticsProperty|startService|device\(\)\.hint)");
const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
// Two words, a capitalised word, or a cry.
const std::regex prose(R"([A-Za-z]{2,}[ !?.]+[A-Za-z]{2,}|^[A-Z][a-z]+([^A-Za-z0-9_]|$)|!!)");
const std::regex fileName(R"(\.(dat[0-9]?|mp3|mp4|png|json)$|://)");

bool looksShown(const std::string& text) {
    return std::regex_search(text, prose) && !std::regex_search(text, fileName);
}

struct Found {
    std::string place;
    std::string text;
};

// A line continues the one before it unless that one ended a statement or a block.
std::vector<Found> shownLiterals(const fs::path& file) {
    std::vector<Found> found;
    std::ifstream input(file);
    std::string previous;
    int number = 0;
    for (std::string line; std::getline(input, line); previous = line) {
        ++number;
        const std::string code = line.substr(0, line.find("//"));
        if (code.find('"') == std::string::npos)
            continue;
        const auto first = code.find_first_not_of(' ');
        if (first == std::string::npos || code.compare(first, 8, "#include") == 0 ||
            code.find("R\"") != std::string::npos)
            continue;
        const bool continues =
            !previous.empty() && std::string_view(";{}").find(previous.back()) == std::string_view::npos;
        if (std::regex_search(code, unseen) || (continues && std::regex_search(previous, unseen)))
            continue;
        for (std::sregex_iterator match(code.begin(), code.end(), literal), end; match != end; ++match) {
            std::string text = (*match)[1];
            if (looksShown(text))
                found.push_back({fmt::format("{}:{}", file.string(), number), std::move(text)});
        }
    }
    return found;
}

TEST(ScreenTexts, TheScanTellsProseFromNamesAndFormats) {
    for (const char* shown : {"Not enough opponents", "Stage {}", "Lv.", "Error", "Oops!!", "tap here"})
        EXPECT_TRUE(looksShown(shown)) << shown;
    for (const char* unshown : {"ZombieLabInfo.dat1", "Did_Show", "Pr7wTc2LmQe9VuXb", "x{}",
                                "market://details?id=", "res/intro.mp4", "LANGUAGE", " "})
        EXPECT_FALSE(looksShown(unshown)) << unshown;
}

TEST(ScreenTexts, TheGameShowsNoTextOutsideTheStringTables) {
    for (const char* folder : {"Classes/Game", "engine/shell"}) {
        for (const auto& entry : fs::recursive_directory_iterator(test::sourceDir() / folder)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            for (const auto& [place, text] : shownLiterals(entry.path()))
                EXPECT_TRUE(fixedTexts.contains(text)) << place << ": \"" << text << "\" belongs in assets/strings";
        }
    }
}

} // namespace
