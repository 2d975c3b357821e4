/*
 * Parses number fields the same way in every locale. A shared sign step strips white space and the
 * sign. The decimal reader then bounds the longest plain-decimal prefix by hand and hands only
 * that span to std::from_chars, while the integer reader takes the digit run alone.
 */
#include "telemetry/pmNumberText.h"

#include <charconv>
#include <cmath>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

size_t skipDigits(std::string_view s, size_t i)
{
    while (i < s.size() && isDigit(s[i]))
        ++i;
    return i;
}

// Strips the leading white space and sign; returns whether the sign was '-'.
bool takeSign(std::string_view &s)
{
    size_t i = 0;
    while (i < s.size() && isSpace(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    s.remove_prefix(i);
    return negative;
}

} // namespace

double pmDecimalValue(std::string_view text)
{
    const bool negative = takeSign(text);
    const size_t intEnd = skipDigits(text, 0);
    size_t end = intEnd;
    size_t digits = intEnd;
    if (end < text.size() && text[end] == '.') {
        const size_t fracEnd = skipDigits(text, end + 1);
        // Counts the fraction digits so that "." or "-." alone, with no digit on either side,
        // yields 0.
        digits += fracEnd - end - 1;
        end = fracEnd;
    }
    if (digits == 0)
        return 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t i = end + 1;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const size_t expEnd = skipDigits(text, i);
        // An exponent without digits is left out of the span, so "1e" or "2e+" reads as just the
        // mantissa.
        if (expEnd > i)
            end = expEnd;
    }
    double value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, value, std::chars_format::general);
    // Out of range: an overflow is not finite (0 by the rule) and an
    // underflow is 0 anyway.
    if (ec != std::errc() || ptr != text.data() + end || !std::isfinite(value))
        return 0;
    // from_chars only saw the span after the sign, so the sign is applied here; for example "
    // -35.2e1x" gives −352.
    return negative ? -value : value;
}

long long pmIntegerValue(std::string_view text)
{
    const bool negative = takeSign(text);
    const size_t end = skipDigits(text, 0);
    unsigned long long magnitude = 0;
    if (end == 0)
        return 0;
    // A point or exponent ends the span, so "12.5" gives 12; a digit run too long for unsigned
    // long long fails and gives 0.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + end, magnitude);
    if (ec != std::errc() || magnitude > 9223372036854775807ULL)
        return 0;
    return negative ? -(long long)magnitude : (long long)magnitude;
}

float pmStoredFloat(double value)
{
    const float f = float(value);
    return std::isfinite(f) ? f : 0.0f;
}
