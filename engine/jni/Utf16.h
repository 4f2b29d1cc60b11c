#pragma once
// UTF-8 ⇄ UTF-16 conversion for text that crosses into a Java VM. Java's own
// "modified UTF-8" differs from real UTF-8 for characters outside the Basic
// Multilingual Plane (emoji) and for U+0000, so text always crosses as UTF-16.
// Malformed input never fails: each bad sequence becomes U+FFFD.

#include <string>
#include <string_view>

namespace engine::jni {

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine::jni
