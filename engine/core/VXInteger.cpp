#include "engine/core/VXInteger.h"

#include "engine/core/VXUtil.h"
#include "engine/core/WordSource.h"
#include "runtime/Log.h"

#include <gmp.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>

static_assert(sizeof(long) == sizeof(std::int64_t) && GMP_NUMB_BITS == 64, "an inline value must be one GMP limb");

namespace {

using Limits = std::numeric_limits<std::int64_t>;

constexpr std::size_t digitsPerGroup = 3;
constexpr std::size_t longestGroupedText = 7;
constexpr std::size_t shownDecimals = 2;
constexpr int hundredths = 100;
constexpr double smallLimit = 0x1p63;
constexpr std::int64_t exactDoubleLimit = std::int64_t{1} << std::numeric_limits<double>::digits;

// Up to three leading digits, up to two decimals (cut, never rounded) and the unit word.
std::string abbreviate(std::string_view digits) {
    const std::size_t groups = (digits.size() - 1) / digitsPerGroup;
    const std::size_t leading = digits.size() - groups * digitsPerGroup;
    std::string_view decimals = digits.substr(leading, shownDecimals);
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

struct VXInteger::Big {
    Big() { mpz_init(value); }
    Big(const Big&) = delete;
    Big& operator=(const Big&) = delete;
    ~Big() { mpz_clear(value); }

    mpz_t value{};
};

void VXInteger::BigDeleter::operator()(Big* big) const {
    std::default_delete<Big>()(big);
}

// Shows a value of either size to GMP, without allocating.
class VXInteger::Operand {
public:
    explicit Operand(const VXInteger& number) {
        if (number.m_big) {
            m_value = number.m_big->value;
            return;
        }
        const bool negative = number.m_small < 0;
        const auto bits = static_cast<mp_limb_t>(number.m_small);
        m_limb = negative ? 0 - bits : bits;
        m_value = mpz_roinit_n(m_view, &m_limb, negative ? -1 : 1);
    }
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
    mpz_ui_pow_ui(big().value, static_cast<unsigned long>(base), static_cast<unsigned long>(exponent));
    shrink();
}

double VXInteger::getDouble() const {
    if (!m_big && m_small >= -exactDoubleLimit && m_small <= exactDoubleLimit)
        return static_cast<double>(m_small);
    return mpz_get_d(Operand(*this).get());
}

std::string VXInteger::str() const {
    if (!m_big)
        return std::to_string(m_small);
    constexpr int base = 10;
    constexpr std::size_t signAndTerminator = 2;
    std::string text(mpz_sizeinbase(m_big->value, base) + signAndTerminator, '\0');
    mpz_get_str(text.data(), base, m_big->value);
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
    } else if (m_big || divisor.m_big || m_small == Limits::min()) {
        applyBig(Operation::Divide, divisor);
    } else {
        const bool roundedUp = m_small % divisor.m_small != 0 && (m_small < 0) != (divisor.m_small < 0);
        m_small = m_small / divisor.m_small - roundedUp;
    }
}

VXInteger VXInteger::operator%(const VXInteger& divisor) const {
    if (refuseZeroDivisor(divisor))
        return 0;
    return *this - *this / divisor * divisor;
}

VXInteger VXInteger::remainderByInt(int divisor) const {
    if (refuseZeroDivisor(divisor))
        return 0;
    return *this - *this / static_cast<std::uint64_t>(divisor) * static_cast<float>(divisor);
}

VXInteger VXInteger::operator^(int exponent) const {
    VXInteger power;
    power.pow(get(), exponent);
    return power;
}

std::ostream& operator<<(std::ostream& stream, const VXInteger& value) {
    return stream << value.str();
}

const std::string& DisplayText::none() {
    static const std::string empty;
    return empty;
}

std::ostream& operator<<(std::ostream& stream, const DisplayText& text) {
    return stream << text.str();
}

void VXInteger::setLargeUnsigned(std::uint64_t number) {
    mpz_set_ui(big().value, number);
}

void VXInteger::setDouble(double number) {
    if (refuseNonFinite(number)) {
        setSmall(0);
    } else if (std::abs(number) < smallLimit) {
        setSmall(static_cast<std::int64_t>(number));
    } else {
        mpz_set_d(big().value, number);
        shrink();
    }
}

void VXInteger::setText(std::string_view text) {
    constexpr int baseFromPrefix = 0;
    Big parsed;
    if (mpz_set_str(parsed.value, std::string(text).c_str(), baseFromPrefix) != 0)
        return;
    if (mpz_fits_slong_p(parsed.value))
        setSmall(mpz_get_si(parsed.value));
    else
        mpz_swap(big().value, parsed.value);
}

void VXInteger::scale(float factor) {
    if (refuseNonFinite(factor)) {
        setSmall(0);
    } else if (factor == std::trunc(factor)) {
        mul(VXInteger(factor));
    } else {
        // Cut after a single-precision product, so 1.05 counts as 1.04: every price and stat is tuned to this.
        mul(static_cast<std::int64_t>(factor * static_cast<float>(hundredths)));
        div(hundredths);
    }
}

// The storage for a result; follow with shrink() unless the result is known to be large.
VXInteger::Big& VXInteger::big() {
    if (!m_big)
        m_big.reset(std::make_unique<Big>().release());
    return *m_big;
}

void VXInteger::shrink() {
    if (mpz_fits_slong_p(m_big->value))
        setSmall(mpz_get_si(m_big->value));
}

void VXInteger::copyBig(const VXInteger& other) {
    mpz_set(big().value, other.m_big->value);
}

void VXInteger::applyBig(Operation operation, const VXInteger& other) {
    const Operand left(*this);
    const Operand right(other);
    const mpz_ptr result = big().value;
    switch (operation) {
    case Operation::Add: mpz_add(result, left.get(), right.get()); break;
    case Operation::Subtract: mpz_sub(result, left.get(), right.get()); break;
    case Operation::Multiply: mpz_mul(result, left.get(), right.get()); break;
    case Operation::Divide: mpz_fdiv_q(result, left.get(), right.get()); break;
    }
    shrink();
}

int VXInteger::compareBig(const VXInteger& other) const {
    return mpz_cmp(Operand(*this).get(), Operand(other).get());
}

int VXInteger::lowBits() const {
    return static_cast<int>(mpz_get_si(m_big->value));
}

std::int64_t VXInteger::clampedBig() const {
    return mpz_sgn(m_big->value) < 0 ? Limits::min() : Limits::max();
}
