#pragma once

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace drive {

// The script itself is wrong.
struct BadScript : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game is not as the script expects.
struct CheckFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The words of one line, taken from left to right. Each reader throws BadScript, naming `what` it expected.
class Words {
public:
    // Words are parted by blanks, a text in double quotes is one word (with \" \\ and \n), and # starts a comment.
    explicit Words(std::string_view line);

    bool atEnd() const { return m_next == m_words.size(); }
    bool nextIsQuoted() const { return !atEnd() && m_words[m_next].quoted; }

    std::string text(std::string_view what);
    double number(std::string_view what);
    std::int64_t integer(std::string_view what);
    // A number of seconds that is not negative.
    double seconds();
    void expectEnd() const;

private:
    struct Word {
        std::string text;
        bool quoted = false;
    };

    std::vector<Word> m_words;
    std::size_t m_next = 0;
};

enum ExitStatus { Passed = 0, Failed = 1, Malformed = 2 };

class Session;

// Reads the whole script first, so that a slip in its last line costs no hour of play, and then plays it.
// `state` prints to `out`; what went wrong goes to `errors` as "name:line: reason".
ExitStatus runScript(Session& session, std::istream& script, std::string_view name, std::ostream& out,
                     std::ostream& errors);

} // namespace drive
