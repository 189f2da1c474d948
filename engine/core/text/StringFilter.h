#pragma once

#include "runtime/Bytes.h"

#include <optional>
#include <set>
#include <string>

// Checks nicknames, and finds and replaces listed words. Texts are CP949 except where noted; ASCII letters match in
// either case. Separators within a word don't hide it, nor do control characters; line breaks do unless `strict`.
class StringFilter {
public:
    enum class NickNameError { TooShort, TooLong, HasSpace, BadCharacter, Forbidden };

    // The one that was made last, while it lives.
    static StringFilter* Instance() { return s_instance; }

    StringFilter() { s_instance = this; }
    StringFilter(const StringFilter&) = delete;
    StringFilter& operator=(const StringFilter&) = delete;
    virtual ~StringFilter();

    // Each buffer holds a count and then texts behind their lengths: words with their replacements, and names.
    // What lies whole in the buffers is kept.
    bool LoadData(rt::ByteView words, rt::ByteView names);

    // These two take UTF-8.
    bool CheckNickName(std::string_view nickname, NickNameError& error, bool listed) const;
    // True when the text was clean. Otherwise its words are replaced if that can be done, which `changed` reports.
    bool ProcessString(std::string& text, bool* changed, bool strict) const;

    bool IsGood(std::string_view text, bool strict) const;
    // Nothing when the text or the result is too long.
    std::optional<std::string> ConvertString(std::string_view text, bool strict) const;

    static std::string FilterChar(std::string_view text, std::string_view characters, bool strict);
    static std::optional<std::size_t> SearchSubstring(std::string_view text, std::string_view word);
    static std::optional<std::size_t> Strchr(std::string_view text, char character);
    static bool IsCharEqual(char a, char b);
    // Writes the text over the buffer's characters, around its separators, and appends the rest, within the limit.
    static void MergeByInsertion(std::string_view text, std::string& buffer, std::string_view separators,
                                 std::size_t limit);

private:
    struct Word {
        std::string text;
        std::string replacement;
    };

    static inline StringFilter* s_instance = nullptr;

    std::optional<NickNameError> findFault(std::string_view nickname, bool listed) const;

    std::set<std::string, std::less<>> m_forbiddenNames;
    std::vector<Word> m_words;
};
