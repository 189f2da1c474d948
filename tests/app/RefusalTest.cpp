/*
 * Checks what the player is told when the game refuses to start or loses its last save: one
 * English line on the standard error and a box in the player's language. Refusals are provoked by
 * starting a headless host on folders that cannot work, or built by hand where only the text
 * matters. A callback receives the box's words, so no window is needed. The locale is part of the
 * process environment and outlives a test, so each test sets it before it asks for words.
 */
#include "app/Refusal.h"
#include "runtime/Host.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// What one refusal tells: the line goes to the standard error, the other three to the box. All
// stay empty if the host starts after all.
struct Shown {
    std::string line;
    std::string title;
    std::string message;
    std::string button;
};

// The system's locale as a desktop session sets it: each variable, or nothing.
void setLocale(const char* all, const char* messages, const char* lang) {
    // A null value removes the variable, so neither the session's own locale nor that of an
    // earlier case can decide the language.
    for (const auto& [variable, value] : {std::pair{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}}) {
        if (value)
            setenv(variable, value, 1);
        else
            unsetenv(variable);
    }
}

// What main() tells when the game refuses to start with these options.
Shown refusalOf(const rt::HostOptions& options) {
    Shown shown;
    try {
        // The constructor is expected to throw. Getting past it fails the test but still returns
        // the empty words.
        const rt::Host host(options);
        ADD_FAILURE() << "the game started";
    } catch (const rt::StartRefusal& refusal) {
        // Capturing begins after the throw, so the line holds what tellRefusal writes and nothing
        // logged during the attempted start.
        testing::internal::CaptureStderr();
        tellRefusal(refusal, options.data, [&](const rt::BoxWords& words) {
            shown.title = words.title;
            shown.message = words.message;
            shown.button = words.button;
        });
        shown.line = testing::internal::GetCapturedStderr();
    }
    return shown;
}

// Takes the text as it is, which lets a case store JSON that breaks off in the middle.
void writeSettings(const fs::path& data, std::string_view text) {
    fs::create_directories(data);
    std::ofstream(data / "settings.json") << text;
}

// The order of precedence is the language in the settings, then LC_ALL, LC_MESSAGES and LANG, then
// English. With "6" in the settings and de_DE in LANG the box is Russian; with settings that
// cannot be parsed, or that name no language, the locale decides again.
TEST(Refusal, TheBoxSpeaksTheLanguageOfTheSettingsElseTheSystemsElseEnglish) {
    struct Case {
        const char* what;
        const char* all;
        const char* messages;
        const char* lang;
        const char* settings; // nullptr: none
        Language language;
        std::vector<const char*> words;
    };
    const Case cases[] = {
        {"a German desktop",
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         nullptr,
         Language::German,
         {"Das Spiel kann nicht starten.", "Eine andere Kopie des Spiels nutzt schon"}},
        {"the settings name Russian",
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         R"({"LANGUAGE": "6"})",
         Language::Russian,
         {"Игру не удаётся запустить.", "Другая копия игры уже использует", "ОК"}},
        {"LC_ALL over LANG",
         "ja_JP.UTF-8",
         nullptr,
         "de_DE.UTF-8",
         nullptr,
         Language::Japanese,
         {"ゲームを起動できません。", "OK"}},
        {"LC_MESSAGES over LANG",
         nullptr,
         "es_ES",
         "de_DE",
         nullptr,
         Language::Spanish,
         {"El juego no puede empezar."}},
        {"Chinese of Taiwan",
         nullptr,
         nullptr,
         "zh_TW.UTF-8",
         nullptr,
         Language::TraditionalChinese,
         {"遊戲無法啟動。", "確定"}},
        {"Chinese of China",
         nullptr,
         nullptr,
         "zh_CN.UTF-8",
         nullptr,
         Language::SimplifiedChinese,
         {"游戏无法启动。", "确定"}},
        {"the settings name Spanish",
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         R"({"LANGUAGE": "4"})",
         Language::Spanish,
         {"El juego no puede empezar.", "Otra copia del juego ya está usando", "Aceptar"}},
        {"damaged settings",
         nullptr,
         nullptr,
         "de_DE.UTF-8",
         "{\"LANGUAGE\": ",
         Language::German,
         {"Das Spiel kann nicht starten."}},
        {"settings without a language",
         nullptr,
         nullptr,
         "ko_KR.UTF-8",
         R"({"SOUND": true})",
         Language::Korean,
         {"게임을 시작할 수 없습니다.", "확인"}},
        {"a language the game does not speak",
         nullptr,
         nullptr,
         "fr_FR.UTF-8",
         nullptr,
         Language::English,
         {"The game cannot start.", "Another copy of the game is already using"}},
        {"no locale at all", nullptr, nullptr, nullptr, nullptr, Language::English, {"The game cannot start."}},
        {"the C locale", nullptr, nullptr, "C", nullptr, Language::English, {"The game cannot start."}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const test::TempDir folder;
        const fs::path data = folder.path() / "data";
        // Written before the folder is opened and held below. Without settings the data folder is
        // not made here.
        if (test.settings)
            writeSettings(data, test.settings);
        // Keeps the folder locked for the whole pass, so the host started on it is refused as a
        // second copy. Without this variable the lock would be gone before the host starts.
        const auto held = rt::DiskStorage::open(data);
        setLocale(test.all, test.messages, test.lang);
        const Shown shown = refusalOf({.data = data, .assets = test::packDir(), .headless = true});
        EXPECT_EQ(refusalLanguage(data), test.language);
        EXPECT_EQ(shown.title, "Tarn");
        // The expected words mix phrases of the message with the button's label, so they are
        // sought in both joined together.
        for (const char* words : test.words)
            EXPECT_THAT(shown.message + shown.button, HasSubstr(words));
        // The folder stands where the text leaves room for it, and the log stays in English.
        EXPECT_THAT(shown.message, testing::AllOf(HasSubstr(data.string()), testing::Not(HasSubstr("[folder]"))));
        EXPECT_EQ(shown.line, fmt::format("tarn: another copy of the game is already using {}\n", data.string()));
    }
}

// The first two refusals come from a real start with one bad folder each, the other folder being
// usable, so the reason cannot be mistaken. The rest are built by hand and passed straight to
// refusalText.
TEST(Refusal, EachReasonHasWordsOfItsOwn) {
    setLocale(nullptr, nullptr, "de_DE.UTF-8");
    const test::TempDir folder;
    // The parent of this path is a regular file, so no folder can be made there, not even by root,
    // whom permission bits would not stop.
    const fs::path unwritable = folder.path() / "file/data";
    std::ofstream(folder.path() / "file") << "in the way";
    // Never created, so there is no content to find.
    const fs::path noContent = folder.path() / "no content";
    const std::pair<rt::HostOptions, const char*> refusals[] = {
        {{.data = unwritable, .assets = test::packDir(), .headless = true},
         "Das Spiel kann nicht in seinen Datenordner schreiben"},
        {{.data = folder.path() / "data", .assets = noContent, .headless = true}, "Die Spielinhalte fehlen in"},
    };
    for (const auto& [options, words] : refusals) {
        SCOPED_TRACE(words);
        const Shown shown = refusalOf(options);
        EXPECT_THAT(shown.message, testing::AllOf(HasSubstr("Das Spiel kann nicht starten."), HasSubstr(words)));
    }
    // The box names what is in the way, and what to do.
    const rt::StartRefusal unreadable(rt::StartRefusal::Reason::Unreadable, "/media/x/asset_tarn", "cannot read");
    // The path is put into the middle of the text: what is wrong comes before it, the advice after
    // it.
    EXPECT_THAT(refusalText(unreadable, Language::German),
                HasSubstr("Das Spiel kann nicht lesen:\n/media/x/asset_tarn.\nGib deinem Benutzer Leserechte"));
    const rt::StartRefusal inTheWay(rt::StartRefusal::Reason::InTheWay, "/data/.commit", "in the way");
    EXPECT_THAT(refusalText(inTheWay, Language::English),
                HasSubstr("its own files:\n/data/.commit.\nMove it out of the data folder"));
    // This reason has no path to name, so an empty one is given.
    const rt::StartRefusal noGraphics(rt::StartRefusal::Reason::NoGraphics, {}, "cannot start OpenGL ES 2");
    EXPECT_THAT(refusalText(noGraphics, Language::German), HasSubstr("Es braucht OpenGL ES 2."));
    // A failure without words of its own keeps the system's.
    EXPECT_EQ(refusalText("no window (BadAlloc)", Language::German),
              "Das Spiel kann nicht starten.\nDer Grund war:\nno window (BadAlloc)");
}

// Nothing is started or saved here: the function is called directly with a folder. The language
// has to come from the locale, as a folder in place of the settings file cannot name one.
TEST(Refusal, ALostSaveIsToldInThePlayersWords) {
    setLocale(nullptr, nullptr, "ko_KR.UTF-8");
    const test::TempDir data;
    // As the settings are when a folder stands in their way.
    fs::create_directories(data.path() / "settings.json/inside");
    // Stays empty unless the callback runs, so a box that was never asked for is told apart from
    // one with empty words.
    std::optional<rt::BoxWords> shown;
    testing::internal::CaptureStderr();
    tellLostProgress(data.path(), [&](const rt::BoxWords& words) { shown = words; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              fmt::format("tarn: the latest progress could not be saved in {}\n", data.path().string()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, fmt::format("최근 진행 상황을 저장하지 못했습니다:\n{}", data.path().string()));
    EXPECT_EQ(shown->button, "확인");
    // The box also carries the script its font must cover, which has to agree with the language of
    // the text.
    EXPECT_EQ(shown->script, rt::Font::Script::Korean);
}

} // namespace
