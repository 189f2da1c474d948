/*
 * Searches CP949 text character by character, because the second byte of a pair can equal an ASCII
 * letter. LoadData fills both lists; without words, ProcessString passes every text. ProcessString
 * converts from UTF-8, asks IsGood, and on a hit lets ConvertString replace the words: FilterChar
 * takes the separators out, the words are replaced in what remains, and MergeByInsertion lays the
 * outcome back around the separators. Nicknames go through findFault instead.
 */
#include "engine/core/text/StringFilter.h"

#include "engine/core/AppText.h"
#include "engine/core/ByteReader.h"
#include "engine/core/text/Charsets.h"
#include "runtime/Log.h"

#include <algorithm>

namespace {

constexpr std::string_view wordSeparators = " _-:\t^.,*/;";
// The limits on texts count CP949 bytes, those on nicknames count characters.
constexpr std::size_t longestText = 1022;
constexpr std::size_t longestResult = 1023;
constexpr std::size_t shortestNickName = 2;
constexpr std::size_t longestNickName = 6;
// More of "l" and "I" make a name look like others.
constexpr int mostLookAlikes = 2;

// The views point into the text, which must outlive them and stay unchanged.
std::vector<std::string_view> charactersOf(std::string_view text) {
    std::vector<std::string_view> characters;
    for (; !text.empty(); text.remove_prefix(characters.back().size()))
        characters.push_back(firstCp949Character(text));
    return characters;
}

std::string toCp949(std::string_view utf8) {
    return XUCSToAnsi_Convert::Convert(XUTF8ToUCS_Convert::Convert(utf8));
}

// A pair of bytes is never in the set, even when its second byte equals one of the set's
// characters.
bool isOneOf(std::string_view character, std::string_view set) {
    return character.size() == 1 && StringFilter::Strchr(set, character.front());
}

bool isNameCharacter(std::string_view character) {
    const auto lead = static_cast<unsigned char>(app::foldedAscii(character.front()));
    const auto trail = static_cast<unsigned char>(character.back());
    if (character.size() == 1)
        return (lead >= '0' && lead <= '9') || (lead >= 'a' && lead <= 'z');
    // The rows of CP949 that hold the 2,350 common Hangul syllables.
    constexpr unsigned char firstHangulLead = 0xB0, lastHangulLead = 0xC8, firstTrail = 0xA1, lastTrail = 0xFE;
    return lead >= firstHangulLead && lead <= lastHangulLead && trail >= firstTrail && trail <= lastTrail;
}

// A trail byte can look like a letter, so only characters of one byte are folded.
bool startsWithWord(std::string_view text, std::string_view word) {
    for (std::size_t size = 0; !word.empty(); word.remove_prefix(size), text.remove_prefix(size)) {
        const std::string_view wanted = firstCp949Character(word);
        const std::string_view found = firstCp949Character(text);
        size = wanted.size();
        // When the text runs out before the word, `found` is empty and its size differs, so a
        // partial match at the end fails.
        if (found.size() != size ||
            (size == 1 ? app::foldedAscii(found[0]) != app::foldedAscii(wanted[0]) : found != wanted))
            return false;
    }
    return true;
}

std::optional<std::string> readText(ByteReader& buffer) {
    if (buffer.remaining() < static_cast<int>(sizeof(std::int32_t)))
        return std::nullopt;
    // A negative length reads as an empty text. One beyond the buffer ends the list, since the
    // place of the next entry is then unknown.
    const int length = std::max(buffer.readSint32(), 0);
    if (length > buffer.remaining())
        return std::nullopt;
    return std::string(rt::textOf(buffer.readBytes(length)));
}

} // namespace

StringFilter::~StringFilter() {
    // A filter made later has taken the pointer over and keeps it.
    if (s_instance == this)
        s_instance = nullptr;
}

bool StringFilter::LoadData(rt::ByteView words, rt::ByteView names) {
    m_forbiddenNames.clear();
    m_words.clear();
    ByteReader wordList(words);
    for (int left = wordList.readSint32(); left > 0; --left) {
        const std::optional<std::string> word = readText(wordList);
        const std::optional<std::string> replacement = word ? readText(wordList) : std::nullopt;
        // A word whose replacement is cut off is dropped as well.
        if (!replacement)
            break;
        // The listed words are forbidden as nicknames too. A repeated one is logged and still
        // joins m_words below, where the earlier entry gets its turn first.
        if (!m_forbiddenNames.insert(*word).second)
            rt::log::info("[StringFilter::LoadCurseData] {} is already exist..", *word);
        if (std::string trimmed = app::TrimStr(*word); !trimmed.empty())
            m_words.push_back({std::move(trimmed), *replacement});
    }
    ByteReader nameList(names);
    for (int left = nameList.readSint32(); left > 0; --left) {
        const std::optional<std::string> name = readText(nameList);
        if (!name)
            break;
        m_forbiddenNames.insert(*name);
    }
    return true;
}

bool StringFilter::CheckNickName(std::string_view nickname, NickNameError& error, bool listed) const {
    const std::optional<NickNameError> fault = findFault(toCp949(nickname), listed);
    // `error` keeps its old value when the name passes.
    error = fault.value_or(error);
    return !fault;
}

// Reports the first fault in a fixed order. Length comes first, so an empty name is TooShort. The
// space is looked for before the other characters, because isNameCharacter would refuse it as
// BadCharacter.
std::optional<StringFilter::NickNameError> StringFilter::findFault(std::string_view nickname, bool listed) const {
    const std::vector<std::string_view> characters = charactersOf(nickname);
    const auto count = [&](std::string_view character) { return std::ranges::count(characters, character); };
    if (characters.size() < shortestNickName)
        return NickNameError::TooShort;
    if (characters.size() > longestNickName)
        return NickNameError::TooLong;
    if (count(" ") > 0)
        return NickNameError::HasSpace;
    if (!std::ranges::all_of(characters, isNameCharacter))
        return NickNameError::BadCharacter;
    // The list is matched against the whole name, not parts of it. The look-alike rule holds
    // without `listed` too: "lIl" has three and is forbidden.
    if ((listed && m_forbiddenNames.contains(nickname)) || count("l") + count("I") > mostLookAlikes)
        return NickNameError::Forbidden;
    return std::nullopt;
}

bool StringFilter::ProcessString(std::string& text, bool* changed, bool strict) const {
    const std::string cp949 = toCp949(text);
    if (m_words.empty() || IsGood(cp949, strict))
        return true;
    // When the text or its result is too long, `text` and `changed` stay as they were while the
    // answer is still false. `changed` is only ever set to true, so the caller must clear it
    // beforehand.
    if (const std::optional<std::string> cleaned = ConvertString(cp949, strict)) {
        // The whole text has been through CP949 by now, so a rewritten text also loses characters
        // which that code page lacks.
        text = XUCSToUTF8_Convert::Convert(XAnsiToUCS_Convert::Convert(*cleaned));
        if (changed)
            *changed = true;
    }
    return false;
}

bool StringFilter::IsGood(std::string_view text, bool strict) const {
    const std::string joined = FilterChar(text, wordSeparators, strict);
    // A text over the limit counts as bad whatever it says, and ConvertString then refuses it.
    return text.size() <= longestText && std::ranges::none_of(m_words, [&](const Word& word) {
               return SearchSubstring(joined, word.text).has_value();
           });
}

// With "bad" replaced by "***", "b-a d!" is joined to "bad!", becomes "***!" and is merged back as
// "*-* *!".
std::optional<std::string> StringFilter::ConvertString(std::string_view text, bool strict) const {
    if (text.size() > longestText)
        return std::nullopt;
    std::string joined = FilterChar(text, wordSeparators, strict);
    for (const Word& word : m_words) {
        std::size_t from = 0;
        while (const std::optional<std::size_t> at =
                   SearchSubstring(std::string_view(joined).substr(from), word.text)) {
            joined.replace(from + *at, word.text.size(), word.replacement);
            // The search goes on behind the replacement. One that contains its own word would
            // otherwise be found again and again.
            from += *at + word.replacement.size();
            if (joined.size() > longestResult)
                return std::nullopt;
        }
    }
    std::string result(text);
    // The merge runs without a limit, so that an overlong result is refused below instead of being
    // cut short.
    MergeByInsertion(joined, result, wordSeparators, std::string::npos);
    return result.size() <= longestResult ? std::optional(result) : std::nullopt;
}

std::string StringFilter::FilterChar(std::string_view text, std::string_view characters, bool strict) {
    std::string kept;
    for (const std::string_view character : charactersOf(text)) {
        const bool isControl = static_cast<unsigned char>(character.front()) < ' ';
        const bool isKeptBreak = !strict && (character == "\r" || character == "\n");
        if (!isOneOf(character, characters) && (!isControl || isKeptBreak))
            kept += character;
    }
    return kept;
}

std::optional<std::size_t> StringFilter::SearchSubstring(std::string_view text, std::string_view word) {
    // Stepping by whole characters keeps a match from starting at a second byte. An empty word is
    // found nowhere.
    for (std::size_t at = 0; !word.empty() && at < text.size(); at += firstCp949Character(text.substr(at)).size()) {
        if (startsWithWord(text.substr(at), word))
            return at;
    }
    return std::nullopt;
}

std::optional<std::size_t> StringFilter::Strchr(std::string_view text, char character) {
    return SearchSubstring(text, {&character, 1});
}

bool StringFilter::IsCharEqual(char a, char b) {
    return app::foldedAscii(a) == app::foldedAscii(b);
}

void StringFilter::MergeByInsertion(std::string_view text, std::string& buffer, std::string_view separators,
                                    std::size_t limit) {
    std::string merged;
    for (const std::string_view place : charactersOf(buffer)) {
        const bool staysPut = isOneOf(place, separators);
        const std::string_view next = staysPut ? place : firstCp949Character(text);
        // Once the text is used up, `next` is empty and the remaining places vanish, while
        // separators stay: "x" over "b-a" gives "x-". A control character is a place like others,
        // so the text closes over it.
        text.remove_prefix(staysPut ? 0 : next.size());
        merged += next;
    }
    merged += text;
    // The views of the loop above point into the buffer, so it may be cleared only now.
    buffer.clear();
    for (const std::string_view character : charactersOf(merged)) {
        // Stops before a character that doesn't fit whole, so a pair of bytes is not split.
        if (buffer.size() + character.size() > limit)
            break;
        buffer += character;
    }
}
