#pragma once

#include <optional>
#include <string>

// The entries of the string table that number and time texts are made of.
enum class Word {
    Seconds = 31,
    Minutes = 32,
    DaysAgo = 43,
    HoursAgo = 44,
    DaysLeft = 72,
    HoursLeft = 73,
    MinutesLeft = 74,
    Hours = 381,
    Thousand = 870,
    TenThousand = 871,
    HundredMillion = 872,
};

// Where number and time texts get their words. The drawing layer owns the tables and installs itself as the source.
class WordSource {
public:
    // The installed source; one that knows no words until another is installed.
    static const WordSource& current();
    static void install(const WordSource* source);

    // Uninstalls the source if it is the current one.
    virtual ~WordSource();

    // In the player's language.
    virtual std::string word(Word word) const = 0;
    // The word for 1000^group, or nothing beyond the last row of the unit table.
    virtual std::optional<std::string> unitWord(int group) const = 0;
};
