#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// Any kind of string. Unlike a plain string parameter it never competes with a number for the literal 0.
template <typename T>
concept TextLike = std::convertible_to<const T&, std::string_view>;

// A signed integer of any size: every amount, price, stat and damage. What fits 64 bits is kept inline and never
// allocates. Every division rounds toward minus infinity, and division by zero gives 0.
//
// Integers of every type convert implicitly and exactly, so `value * 5` is an exact product. A floating-point operand
// is accepted only as a factor, where it counts to two decimals: `value * 1.5f`, `value * float(n)`.
//
// Text is read in base 0 ("0x1F" is 31, "010" is 8); text that is no number leaves the value as it was.
class VXInteger {
public:
    VXInteger() = default;
    template <std::integral T>
    VXInteger(T number) : m_small(static_cast<std::int64_t>(number)) {
        if constexpr (std::is_unsigned_v<T> && sizeof(T) == sizeof(std::int64_t)) {
            if (m_small < 0)
                setLargeUnsigned(number);
        }
    }
    // Truncates toward zero.
    explicit VXInteger(double number) { setDouble(number); }
    explicit VXInteger(std::string_view text) { setText(text); }
    VXInteger(const VXInteger& other) { set(other); }
    VXInteger(VXInteger&& other) noexcept : m_small(other.m_small) {
        if (other.isBig())
            takeBig(other);
    }
    ~VXInteger() {
        if (m_extra)
            destroy(m_extra);
    }

    VXInteger& operator=(const VXInteger& other) {
        set(other);
        return *this;
    }
    VXInteger& operator=(VXInteger&& other) noexcept {
        if (this == &other)
            return *this;
        m_small = other.m_small;
        if (other.isBig())
            takeBig(other);
        else if (isBig())
            dropBig();
        return *this;
    }
    VXInteger& operator=(const TextLike auto& text) {
        setText(text);
        return *this;
    }

    void set(const VXInteger& other) {
        if (other.isBig())
            copyBig(other);
        else
            setSmall(other.m_small);
    }
    void set(std::floating_point auto number) { setDouble(number); }
    void set(const TextLike auto& text) { setText(text); }
    // Also reads a last letter as thousands: "5a" is 5,000 and "12b" is 12,000,000.
    void setNumberWithStrData(std::string_view text);
    static std::string expandLetterSuffix(std::string_view text);
    // Sets the value to base ^ exponent; the base is read as an unsigned 64-bit number.
    void pow(int base, int exponent);

    // The low 32 bits.
    int get() const { return hasExtra() ? lowBits(words()) : static_cast<int>(m_small); }
    // The nearest value that 64 bits can hold.
    std::int64_t getInt64() const { return hasExtra() ? clampedBig(words()) : m_small; }
    // Truncated toward zero.
    double getDouble() const;
    // Plain decimal text, as the save files keep it.
    std::string str() const;

    // "1,234,567", and from eight digits on "12.34" with a unit word.
    std::string longText() const;
    // "999", and from four digits on "1.23" with a unit word.
    std::string compactText() const;
    // The same for any digits.
    static std::string compactText(const std::string& digits);
    // As of the last setString, setString2 or showAs; empty before. Copies, moves and assignments carry the value
    // only, and the text takes memory only once it is set.
    const std::string& displayText() const;
    void showAs(std::string_view text);
    void setString() { showAs(longText()); }
    void setString2() { showAs(compactText()); }

    void add(const VXInteger& other) {
        std::int64_t sum = 0;
        if (eitherHasExtra(*this, other) || __builtin_add_overflow(m_small, other.m_small, &sum))
            applyBig(Operation::Add, other);
        else
            m_small = sum;
    }
    void sub(const VXInteger& other) {
        std::int64_t difference = 0;
        if (eitherHasExtra(*this, other) || __builtin_sub_overflow(m_small, other.m_small, &difference))
            applyBig(Operation::Subtract, other);
        else
            m_small = difference;
    }
    void mul(const VXInteger& other) {
        std::int64_t product = 0;
        if (eitherHasExtra(*this, other) || __builtin_mul_overflow(m_small, other.m_small, &product))
            applyBig(Operation::Multiply, other);
        else
            m_small = product;
    }
    void div(const VXInteger& divisor);
    // Negative, 0 or positive as the value is less than, equal to or greater than the other.
    int compare(const VXInteger& other) const {
        if (eitherHasExtraEach(*this, other))
            return compareBig(*this, other);
        return (m_small > other.m_small) - (m_small < other.m_small);
    }

    VXInteger& operator+=(const VXInteger& other) {
        add(other);
        return *this;
    }
    VXInteger& operator-=(const VXInteger& other) {
        sub(other);
        return *this;
    }
    VXInteger& operator*=(const VXInteger& other) {
        mul(other);
        return *this;
    }
    VXInteger& operator*=(std::floating_point auto factor) {
        scale(static_cast<float>(factor));
        return *this;
    }
    VXInteger& operator/=(const VXInteger& divisor) {
        div(divisor);
        return *this;
    }

    // Plain numbers, as nearly all are, make the result in place, with no copy of an operand. Any other result is
    // made out of line and handed back in registers, so that the result's address never leaves the caller and a plain
    // number can live in registers throughout.
    friend VXInteger operator+(const VXInteger& a, const VXInteger& b) {
        std::int64_t sum = 0;
        if (!eitherHasExtra(a, b) && !__builtin_add_overflow(a.m_small, b.m_small, &sum))
            return VXInteger(sum);
        return VXInteger(combineBig(Operation::Add, a, b));
    }
    friend VXInteger operator-(const VXInteger& a, const VXInteger& b) {
        std::int64_t difference = 0;
        if (!eitherHasExtra(a, b) && !__builtin_sub_overflow(a.m_small, b.m_small, &difference))
            return VXInteger(difference);
        return VXInteger(combineBig(Operation::Subtract, a, b));
    }
    friend VXInteger operator*(const VXInteger& a, const VXInteger& b) {
        std::int64_t product = 0;
        if (!eitherHasExtra(a, b) && !__builtin_mul_overflow(a.m_small, b.m_small, &product))
            return VXInteger(product);
        return VXInteger(combineBig(Operation::Multiply, a, b));
    }
    friend VXInteger operator*(VXInteger a, std::floating_point auto factor) { return std::move(a *= factor); }
    friend VXInteger operator/(VXInteger a, const VXInteger& b) { return std::move(a /= b); }
    VXInteger operator-() const { return VXInteger() - *this; }

    // Takes the sign of the divisor.
    VXInteger operator%(const VXInteger& divisor) const;
    // Exact for divisors from 1 to 2^24.
    VXInteger operator%(std::same_as<int> auto divisor) const { return remainderByInt(divisor); }
    // get() raised to a power. It binds more loosely than + and ==, so put it in brackets.
    VXInteger operator^(int exponent) const;

    friend bool operator==(const VXInteger& a, const VXInteger& b) {
        if (!eitherHasExtraEach(a, b))
            return a.m_small == b.m_small;
        return compareBig(a, b) == 0;
    }
    // Each comparison tests the plain numbers directly: one made from <=> costs a branch more.
    friend bool operator<(const VXInteger& a, const VXInteger& b) {
        return !eitherHasExtraEach(a, b) ? a.m_small < b.m_small : compareBig(a, b) < 0;
    }
    friend bool operator>(const VXInteger& a, const VXInteger& b) {
        return !eitherHasExtraEach(a, b) ? a.m_small > b.m_small : compareBig(a, b) > 0;
    }
    friend bool operator<=(const VXInteger& a, const VXInteger& b) {
        return !eitherHasExtraEach(a, b) ? a.m_small <= b.m_small : compareBig(a, b) <= 0;
    }
    friend bool operator>=(const VXInteger& a, const VXInteger& b) {
        return !eitherHasExtraEach(a, b) ? a.m_small >= b.m_small : compareBig(a, b) >= 0;
    }
    friend std::strong_ordering operator<=>(const VXInteger& a, const VXInteger& b) {
        if (!eitherHasExtraEach(a, b))
            return a.m_small <=> b.m_small;
        return compareBig(a, b) <=> 0;
    }

    friend std::string operator+(const VXInteger& value, const TextLike auto& text) { return value.str().append(text); }
    friend std::string operator+(const TextLike auto& text, const VXInteger& value) {
        return std::string(text) + value.str();
    }
    friend std::ostream& operator<<(std::ostream& stream, const VXInteger& value);

private:
    enum class Operation { Add, Subtract, Multiply, Divide };

    struct Extra;
    class Operand;
    // A value's two words, as a function returns them in registers.
    struct Words {
        std::int64_t small = 0;
        std::uintptr_t extra = 0;
    };

    explicit VXInteger(Words words) : m_small(words.small), m_extra(words.extra) {}

    bool isBig() const { return (m_extra & bigTag) != 0; }
    // The inline paths take only plain numbers, which hold no storage, so that each of their tests is the one the
    // destructor makes and a result known to be plain skips them all. A value that fits 64 bits but has a display text
    // is worked out of line, without its digits.
    bool hasExtra() const { return m_extra != 0; }
    // One test for both operands, as arithmetic mostly combines stored values.
    static bool eitherHasExtra(const VXInteger& a, const VXInteger& b) { return (a.m_extra | b.m_extra) != 0; }
    // A test for each, as a comparison mostly meets a result just made, whose test then falls away.
    static bool eitherHasExtraEach(const VXInteger& a, const VXInteger& b) { return a.hasExtra() || b.hasExtra(); }
    static Extra* extraOf(std::uintptr_t extra) { return reinterpret_cast<Extra*>(extra & ~bigTag); }
    Extra* extra() const { return extraOf(m_extra); }
    void setSmall(std::int64_t number) {
        m_small = number;
        if (isBig())
            dropBig();
    }
    void takeBig(VXInteger& other) noexcept;
    void dropBig();
    void release();
    static void destroy(std::uintptr_t extra);
    Extra& extraStorage();
    void setLargeUnsigned(std::uint64_t number);
    void setDouble(double number);
    void setText(std::string_view text);
    void scale(float factor);
    VXInteger remainderByInt(int divisor) const;

    Extra& big();
    void shrink();
    void copyBig(const VXInteger& other);
    void applyBig(Operation operation, const VXInteger& other);
    static bool plainResult(Operation operation, std::int64_t a, std::int64_t b, std::int64_t& result);
    static Words combineBig(Operation operation, const VXInteger& a, const VXInteger& b);
    // These take the operands' words by value: a call that is given an address keeps the value in memory.
    static int compareBig(Words a, Words b);
    static int compareBig(const VXInteger& a, const VXInteger& b) { return compareBig(a.words(), b.words()); }
    static int lowBits(Words number);
    static std::int64_t clampedBig(Words number);
    Words words() const { return {m_small, m_extra}; }

    static constexpr std::uintptr_t bigTag = 1;

    std::int64_t m_small = 0;
    // The address of the digits that do not fit m_small and of the display text, once either is needed; its lowest
    // bit, bigTag, is set exactly while the value does not fit m_small. One word keeps a plain number small and its
    // checks to a single test of the word.
    std::uintptr_t m_extra = 0;
    // Holds nothing, but a class with a mutable member is never read-only memory to GCC, which keeps a const
    // VXInteger out of registers otherwise.
    struct Nothing {};
    [[no_unique_address, maybe_unused]] mutable Nothing m_registerHint;
};
static_assert(sizeof(VXInteger) == 2 * sizeof(std::int64_t));
