#pragma once

#include "engine/core/VXInteger.h"

#include <gmp.h>

// The floating-point companion of VXInteger, of any magnitude. Integers and doubles convert to it, so they serve as
// operands too. Text that is no number, and division by zero, give 0.
class VXFloat {
public:
    // As of the last setString. Copies carry the value only.
    std::string displayText;

    VXFloat() { mpf_init(m_value); }
    VXFloat(double number);
    VXFloat(int number) : VXFloat(static_cast<double>(number)) {}
    VXFloat(const VXInteger& number) : VXFloat(number.str()) {}
    VXFloat(const TextLike auto& text) : VXFloat() { setText(std::string(text)); }
    VXFloat(const VXFloat& other) { mpf_init_set(m_value, other.m_value); }
    ~VXFloat() { mpf_clear(m_value); }
    VXFloat& operator=(const VXFloat& other);

    // Both leave the value 0 and the text as it is.
    void init() { set(0); }
    void release() { set(0); }

    void set(const VXFloat& other) { mpf_set(m_value, other.m_value); }
    // Also reads a last letter as thousands: "5a" is 5,000. Empty text leaves the value as it was.
    void setNumberWithStrData(std::string_view text);
    void add(const VXFloat& other) { mpf_add(m_value, m_value, other.m_value); }
    void sub(const VXFloat& other) { mpf_sub(m_value, m_value, other.m_value); }
    void mul(const VXFloat& other) { mpf_mul(m_value, m_value, other.m_value); }
    void div(const VXFloat& divisor);
    // Has no effect.
    void pow(double, unsigned long) {}

    int compare(const VXFloat& other) const { return mpf_cmp(m_value, other.m_value); }
    double get() const { return mpf_get_d(m_value); }
    // Plain decimal text that always has a point: "123.45", "1200.", "-.05".
    std::string str() const;
    // The compact form of VXInteger, over the characters of str().
    void setString() { displayText = VXInteger::compactText(str()); }

private:
    void setText(const std::string& text);

    mpf_t m_value{};
};
