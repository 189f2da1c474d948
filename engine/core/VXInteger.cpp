/*
 * Does integer arithmetic of any size, keeping values that fit 64 bits in m_small and handing
 * larger ones to GMP. m_extra is a tagged pointer to an Extra: with bigTag set, the digits there
 * are the value; without it, the Extra merely carries a display text beside m_small. Large
 * operations write into big() and then call shrink(), which moves a result that fits back to
 * m_small. Other methods rely on that, taking a tagged value to lie outside the 64-bit range. Text
 * output starts from the decimal digits and either groups or abbreviates them.
 */
#include "engine/core/VXInteger.h"

#include "engine/core/VXUtil.h"
#include "engine/core/WordSource.h"
#include "runtime/Log.h"

#include <gmp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <utility>

static_assert(sizeof(long) == sizeof(std::int64_t) && GMP_NUMB_BITS == 64, "an inline value must be one GMP limb");

namespace {

using Limits = std::numeric_limits<std::int64_t>;

constexpr std::size_t digitsPerGroup = 3;
constexpr std::size_t longestGroupedText = 7;
constexpr std::size_t shownDecimals = 2;
constexpr int hundredths = 100;
constexpr double smallLimit = 0x1p63;
// 2 to the power 53, up to which a double holds every integer exactly.
constexpr std::int64_t exactDoubleLimit = std::int64_t{1} << std::numeric_limits<double>::digits;

// Up to three leading digits, up to two decimals (cut, never rounded) and the unit word.
std::string abbreviate(std::string_view digits) {
    // "1234567" has 2 full groups behind 1 leading digit, so it shows as "1.23" and the word for
    // 2, or "1.23e6" if there is none. The digits must not be empty, or size() - 1 wraps.
    const std::size_t groups = (digits.size() - 1) / digitsPerGroup;
    const std::size_t leading = digits.size() - groups * digitsPerGroup;
    std::string_view decimals = digits.substr(leading, shownDecimals);
    // "1200" gives the decimals "20" and shows as 1.2, while "1050" keeps "05" and shows as 1.05.
    while (decimals.ends_with('0'))
        decimals.remove_suffix(1);

    std::string text(digits.substr(0, leading));
    if (!decimals.empty())
        text.append(".").append(decimals);
    if (const auto unit = WordSource::current().unitWord(static_cast<int>(groups)))
        return text.append(*unit);
    return text.append("e").append(std::to_string(groups * digitsPerGroup));
}

std::string display(std::string_view decimal, std::size_t longestInFull) {
    // The sign is set aside so that it does not count towards the length: -999 is as short as 999.
    if (decimal.starts_with('-'))
        return "-" + display(decimal.substr(1), longestInFull);
    return decimal.size() <= longestInFull ? VXUtil::addComma(decimal) : abbreviate(decimal);
}

bool refuseZeroDivisor(const VXInteger& divisor) {
    if (divisor != 0)
        return false;
    rt::log::warning("VXInteger: division by zero");
    return true;
}

bool refuseNonFinite(double number) {
    if (std::isfinite(number))
        return false;
    rt::log::warning("VXInteger: {} is not a finite number", number);
    return true;
}

} // namespace

namespace {

// Digits of any length, for as long as it lives.
struct Digits {
    Digits() { mpz_init(value); }
    // An mpz_t holds a pointer to its limbs, so a plain copy would have both destructors free the
    // same memory.
    Digits(const Digits&) = delete;
    Digits& operator=(const Digits&) = delete;
    ~Digits() { mpz_clear(value); }

    mpz_t value{};
};

} // namespace

// The part of a number that lives on the heap. Its digits are initialised even when it is made
// just for a text, so they can be swapped or written at any time.
struct VXInteger::Extra {
    Digits digits;
    std::string text;
};

// Shows a value of either size to GMP, without allocating.
class VXInteger::Operand {
public:
    explicit Operand(const VXInteger& number) : Operand(number.words()) {}
    explicit Operand(Words number) {
        if ((number.extra & bigTag) != 0) {
            m_value = extraOf(number.extra)->digits.value;
            return;
        }
        const bool negative = number.small < 0;
        const auto bits = static_cast<mp_limb_t>(number.small);
        // GMP wants a magnitude and a sign: -5 becomes limb 5 with size -1. Negating the unsigned
        // bits also works for the lowest value, whose magnitude, 2 to the power 63, has no signed
        // form.
        m_limb = negative ? 0 - bits : bits;
        m_value = mpz_roinit_n(m_view, &m_limb, negative ? -1 : 1);
    }
    // m_view points at m_limb and m_value may point at m_view, so a copy would refer to the
    // original's members.
    Operand(const Operand&) = delete;
    Operand& operator=(const Operand&) = delete;

    mpz_srcptr get() const { return m_value; }

private:
    mp_limb_t m_limb = 0;
    mpz_t m_view{};
    mpz_srcptr m_value = nullptr;
};

void VXInteger::setNumberWithStrData(std::string_view text) {
    setText(expandLetterSuffix(text));
}

std::string VXInteger::expandLetterSuffix(std::string_view text) {
    if (text.empty() || text.back() < 'a' || text.back() > 'z')
        return std::string(text);
    // "a" stands for one group of three zeros and "b" for two, so "5b" becomes "5000000".
    const std::size_t groups = text.back() - 'a' + 1;
    text.remove_suffix(1);
    return std::string(text).append(groups * digitsPerGroup, '0');
}

void VXInteger::pow(int base, int exponent) {
    // Read as unsigned, a negative exponent asks for more digits than any memory holds.
    if (exponent < 0 && base != 0 && base != 1) {
        rt::log::warning("VXInteger: negative exponent {}", exponent);
        setSmall(0);
        return;
    }
    // The result is built at full size first. shrink() then brings a small one, such as 10 to the
    // power 3, back to m_small.
    mpz_ui_pow_ui(big().digits.value, static_cast<unsigned long>(base), static_cast<unsigned long>(exponent));
    shrink();
}

double VXInteger::getDouble() const {
    if (!isBig() && m_small >= -exactDoubleLimit && m_small <= exactDoubleLimit)
        return static_cast<double>(m_small);
    // A cast rounds to nearest, but mpz_get_d cuts towards zero. Past the exact range both sizes
    // take this way, so they convert alike: 9007199254740995 gives ...994, where a cast would give
    // ...996.
    return mpz_get_d(Operand(*this).get());
}

std::string VXInteger::str() const {
    if (!isBig())
        return std::to_string(m_small);
    constexpr int base = 10;
    constexpr std::size_t signAndTerminator = 2;
    const mpz_srcptr digits = extra()->digits.value;
    // mpz_sizeinbase counts neither the sign nor the terminator and may be one too high, hence the
    // extra room and the trim afterwards.
    std::string text(mpz_sizeinbase(digits, base) + signAndTerminator, '\0');
    mpz_get_str(text.data(), base, digits);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string VXInteger::longText() const {
    return display(str(), longestGroupedText);
}

std::string VXInteger::compactText() const {
    return compactText(str());
}

std::string VXInteger::compactText(const std::string& digits) {
    return display(digits, digitsPerGroup);
}

void VXInteger::div(const VXInteger& divisor) {
    if (refuseZeroDivisor(divisor)) {
        setSmall(0);
    } else if (isBig() || divisor.isBig() || m_small == Limits::min()) {
        // The lowest value comes here because dividing it by -1 gives 2 to the power 63, which
        // m_small cannot hold.
        applyBig(Operation::Divide, divisor);
    } else {
        // C++ division cuts towards zero, so one is taken off when the signs differ and something
        // is left over: -7 / 2 gives -3, then -4. That matches mpz_fdiv_q, which serves the large
        // values.
        const bool roundedUp = m_small % divisor.m_small != 0 && (m_small < 0) != (divisor.m_small < 0);
        m_small = m_small / divisor.m_small - roundedUp;
    }
}

VXInteger VXInteger::operator%(const VXInteger& divisor) const {
    if (refuseZeroDivisor(divisor))
        return 0;
    // As division rounds down, the result takes the divisor's sign: -7 % 3 is -7 - (-3 * 3) = 2,
    // where plain ints give -1.
    return *this - *this / divisor * divisor;
}

VXInteger VXInteger::remainderByInt(int divisor) const {
    if (refuseZeroDivisor(divisor))
        return 0;
    return *this - *this / static_cast<std::uint64_t>(divisor) * static_cast<float>(divisor);
}

// Raises to a power. In C++ this operator binds more loosely than * and +, so a * b ^ 2 means (a *
// b) ^ 2 unless bracketed.
VXInteger VXInteger::operator^(int exponent) const {
    VXInteger power;
    power.pow(get(), exponent);
    return power;
}

std::ostream& operator<<(std::ostream& stream, const VXInteger& value) {
    return stream << value.str();
}

const std::string& VXInteger::displayText() const {
    static const std::string none;
    return m_extra ? extra()->text : none;
}

void VXInteger::showAs(std::string_view text) {
    // A small value gets an Extra here as well, but stays untagged, so the number itself does not
    // change.
    extraStorage().text.assign(text);
}

void VXInteger::setLargeUnsigned(std::uint64_t number) {
    // There is no shrink() here, so the number must be above the signed 64-bit maximum.
    mpz_set_ui(big().digits.value, number);
}

void VXInteger::setDouble(double number) {
    if (refuseNonFinite(number)) {
        setSmall(0);
    } else if (std::abs(number) < smallLimit) {
        // The cast drops the fraction: 2.9 gives 2 and -2.9 gives -2. Its range is why the limit
        // is strict; exactly -2 to the power 63 goes through GMP and is shrunk back.
        setSmall(static_cast<std::int64_t>(number));
    } else {
        mpz_set_d(big().digits.value, number);
        shrink();
    }
}

void VXInteger::setText(std::string_view text) {
    constexpr int baseFromPrefix = 0;
    Digits parsed;
    // Parsing into a separate number leaves the current value untouched when the text is
    // malformed. The base follows the prefix: "0x10" is 16 and "010" is 8.
    if (mpz_set_str(parsed.value, std::string(text).c_str(), baseFromPrefix) != 0)
        return;
    if (mpz_fits_slong_p(parsed.value))
        setSmall(mpz_get_si(parsed.value));
    else
        mpz_swap(big().digits.value, parsed.value);
}

void VXInteger::scale(float factor) {
    if (refuseNonFinite(factor)) {
        setSmall(0);
    } else if (factor == std::trunc(factor)) {
        // Whole factors skip the detour through hundredths and stay exact. A float with a fraction
        // is below 2 to the power 23, so its product with 100 fits in 64 bits.
        mul(VXInteger(factor));
    } else {
        // Cut after a single-precision product, so 1.05 counts as 1.04: every price and stat is tuned to this.
        mul(static_cast<std::int64_t>(factor * static_cast<float>(hundredths)));
        // Division comes last so the hundredths still count, and it rounds down: 5 scaled by 1.5
        // is 750 / 100 = 7, but -5 gives -8.
        div(hundredths);
    }
}

VXInteger::Extra& VXInteger::extraStorage() {
    if (!m_extra)
        m_extra = reinterpret_cast<std::uintptr_t>(new Extra);
    return *extra();
}

// The storage for a result; follow with shrink() unless the result is known to be large.
VXInteger::Extra& VXInteger::big() {
    Extra& storage = extraStorage();
    // From here on the digits are the value, although they may still hold an old number until the
    // caller writes them. Read m_small before calling this.
    m_extra |= bigTag;
    return storage;
}

// Keeps the storage while it holds a display text.
void VXInteger::dropBig() {
    m_extra &= ~bigTag;
    if (extra()->text.empty())
        release();
}

void VXInteger::release() {
    destroy(std::exchange(m_extra, 0));
}

void VXInteger::destroy(std::uintptr_t extra) {
    delete extraOf(extra);
}

// Takes over a large value, leaving 0 behind, and keeps this value's own display text.
void VXInteger::takeBig(VXInteger& other) noexcept {
    // The other value must be large. With an Extra of its own, this value swaps just the digits
    // and keeps its text; without one it takes the other's whole Extra, tag included, and clears
    // the text that came along.
    if (m_extra) {
        mpz_swap(extra()->digits.value, other.extra()->digits.value);
        m_extra |= bigTag;
        other.setSmall(0);
    } else {
        m_extra = std::exchange(other.m_extra, 0);
        extra()->text.clear();
        other.m_small = 0;
    }
}

void VXInteger::shrink() {
    const mpz_srcptr digits = extra()->digits.value;
    // The number is read out before setSmall() runs, so digits need not outlive that call.
    if (mpz_fits_slong_p(digits))
        setSmall(mpz_get_si(digits));
}

// A value that has a display text but fits 64 bits is worked here as a plain number, when the result fits as well.
bool VXInteger::plainResult(Operation operation, std::int64_t a, std::int64_t b, std::int64_t& result) {
    switch (operation) {
    case Operation::Add: return !__builtin_add_overflow(a, b, &result);
    case Operation::Subtract: return !__builtin_sub_overflow(a, b, &result);
    case Operation::Multiply: return !__builtin_mul_overflow(a, b, &result);
    // Small divisions are settled in div(), so those that get here need GMP.
    case Operation::Divide: return false;
    }
    return false;
}

void VXInteger::copyBig(const VXInteger& other) {
    mpz_set(big().digits.value, other.extra()->digits.value);
}

void VXInteger::applyBig(Operation operation, const VXInteger& other) {
    // A result that does not fit leaves both operands as they were.
    std::int64_t plain = 0;
    if (!isBig() && !other.isBig() && plainResult(operation, m_small, other.m_small, plain)) {
        m_small = plain;
        return;
    }
    // Both operands must be captured before big() sets the tag, or a small left side would be read
    // from digits not yet written. This also covers x += x. GMP allows the result to overlap its
    // inputs.
    const Operand left(*this);
    const Operand right(other);
    const mpz_ptr result = big().digits.value;
    switch (operation) {
    case Operation::Add: mpz_add(result, left.get(), right.get()); break;
    case Operation::Subtract: mpz_sub(result, left.get(), right.get()); break;
    case Operation::Multiply: mpz_mul(result, left.get(), right.get()); break;
    case Operation::Divide: mpz_fdiv_q(result, left.get(), right.get()); break;
    }
    shrink();
}

VXInteger::Words VXInteger::combineBig(Operation operation, const VXInteger& a, const VXInteger& b) {
    std::int64_t plain = 0;
    if (!a.isBig() && !b.isBig() && plainResult(operation, a.m_small, b.m_small, plain))
        return {plain, 0};
    VXInteger result(a);
    result.applyBig(operation, b);
    // Ownership of the Extra passes to whoever receives the words. Zeroing the local keeps its
    // destructor from freeing it.
    return {std::exchange(result.m_small, 0), std::exchange(result.m_extra, 0)};
}

int VXInteger::compareBig(Words a, Words b) {
    if (((a.extra | b.extra) & bigTag) == 0)
        return (a.small > b.small) - (a.small < b.small);
    // The temporary operands live until the end of the full expression, which covers the
    // comparison. The sign of the result is what counts, not its size.
    return mpz_cmp(Operand(a).get(), Operand(b).get());
}

int VXInteger::lowBits(Words number) {
    // Keeps the low 32 bits: 2 to the power 32 plus 5 gives 5.
    if ((number.extra & bigTag) == 0)
        return static_cast<int>(number.small);
    return static_cast<int>(mpz_get_si(extraOf(number.extra)->digits.value));
}

std::int64_t VXInteger::clampedBig(Words number) {
    if ((number.extra & bigTag) == 0)
        return number.small;
    // A tagged value lies outside the 64-bit range, so its sign alone decides which end it is
    // clamped to.
    return mpz_sgn(extraOf(number.extra)->digits.value) < 0 ? Limits::min() : Limits::max();
}
