/*
 * Wraps a GMP floating-point number, replaces input that GMP cannot take with 0, and turns the
 * value into plain decimal text.
 */
#include "engine/core/VXFloat.h"

#include <cmath>
#include <cstdlib>

VXFloat::VXFloat(double number) {
    mpf_init_set_d(m_value, std::isfinite(number) ? number : 0);
}

VXFloat& VXFloat::operator=(const VXFloat& other) {
    set(other);
    return *this;
}

void VXFloat::setText(const std::string& text) {
    // Base 0 means decimal to mpf_set_str, unlike mpz_set_str: "010" is 10 here but 8 in
    // VXInteger::setText().
    if (mpf_set_str(m_value, text.c_str(), 0) != 0)
        mpf_set_ui(m_value, 0);
}

void VXFloat::setNumberWithStrData(std::string_view text) {
    if (text.empty())
        return;
    setText(VXInteger::expandLetterSuffix(text));
}

void VXFloat::div(const VXFloat& divisor) {
    if (mpf_sgn(divisor.m_value) == 0)
        set(0);
    else
        mpf_div(m_value, m_value, divisor.m_value);
}

std::string VXFloat::str() const {
    constexpr int decimal = 10;
    mp_exp_t exponent = 0;
    const std::unique_ptr<char, decltype(&std::free)> text(mpf_get_str(nullptr, &exponent, decimal, 0, m_value),
                                                           std::free);
    const bool negative = mpf_sgn(m_value) < 0;
    std::string digits = text.get() + negative;
    // GMP gives bare digits and the place of the point. -0.05 arrives as "-5" with exponent -1,
    // becomes "05" with 0, then "-.05". 1200 arrives as "12" with 4 and is padded.
    if (exponent < 0)
        digits.insert(0, -std::exchange(exponent, 0), '0');
    digits.resize(std::max<std::size_t>(digits.size(), exponent), '0');
    digits.insert(exponent, ".");
    return (negative ? "-" : "") + (digits == "." ? "0." : digits);
}
