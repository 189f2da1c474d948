#pragma once

#include <array>
#include <string_view>

namespace ani {

// A pattern with a value in place of its first printf conversion that suits the value's type. "%%" is a percent sign,
// and everything else stands as it is, so a pattern from a file is safe. Cut at 299 bytes; never allocates.
class FilledText {
public:
    FilledText(std::string_view pattern, int value);
    FilledText(std::string_view pattern, float value);
    FilledText(std::string_view pattern, std::string_view value);

    std::string_view view() const { return {m_bytes.data(), m_length}; }

private:
    static constexpr std::size_t maxLength = 299;
    using Buffer = std::array<char, maxLength + 1>;

    template <typename Value>
    void fill(std::string_view pattern, std::string_view letters, Value value);

    Buffer m_bytes{};
    std::size_t m_length = 0;
};

} // namespace ani
