#pragma once
// Numbers as a person types them in a script or on the command line: plain
// decimals only. Anything else ("0x10", "1e30", "nan", "inf", "+3", "10s",
// "") is refused rather than read as something it was not meant to be.

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// An optional minus sign, digits and at most one decimal point, with at
// least one digit ("12", "-0.5", "3.").
std::optional<double> parsePlainDecimal(std::string_view text);
// Digits only, at most `max`.
std::optional<std::uint64_t> parsePlainCount(std::string_view text, std::uint64_t max);

}  // namespace engine
