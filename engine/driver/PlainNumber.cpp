/*
 * Turns text into a number or into nothing. A scan of the characters admits the plain form first,
 * then std::from_chars converts it, and the result must have used up the whole text and lie in
 * range.
 */
#include "engine/driver/PlainNumber.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

std::optional<double> parsePlainDecimal(std::string_view text) {
    size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false, point = false;
    for (size_t j = i; j < text.size(); ++j) {
        if (isDigit(text[j])) {
            digit = true;
        } else if (text[j] == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Catches "", "-" and ".", which pass the scan.
    if (!digit) return std::nullopt;
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::uint64_t> parsePlainCount(std::string_view text, std::uint64_t max) {
    if (text.empty()) return std::nullopt;
    for (char c : text)
        if (!isDigit(c)) return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A count beyond 64 bits sets ec instead of wrapping round, so it is refused even with the
    // largest possible max.
    if (ec != std::errc() || ptr != end || value > max) return std::nullopt;
    return value;
}

}  // namespace engine
