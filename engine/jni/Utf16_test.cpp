#include "engine/jni/Utf16.h"

#include <gtest/gtest.h>

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

TEST(Utf16, WellFormedTextRoundTripsThroughSurrogatePairs) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"", u""},
        {"SceneMenu", u"SceneMenu"},
        {"na\xC3\xAFve \xE7\x8C\xAB", u"na\u00EFve \u732B"},   // 2 and 3 bytes
        {"\xF0\x9F\x90\xB6", u"\xD83D\xDC36"},                 // U+1F436 dog
        {"a\xF0\x9F\xAA\x99z", u"a\xD83E\xDE99z"},             // U+1FA99 coin
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},                 // U+10FFFF, the last
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},  // NUL stays inside
        {"\xEF\xBF\xBD", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},                            // never a UTF-8 byte
        {"\x80", u"\uFFFD"},              // stray continuation
        {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong lead bytes are invalid on their own
        {"\xE0\x80\xAF", u"\uFFFD"},      // overlong three-byte form
        {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
        {"\xF0\x9F\x90", u"\uFFFD"},      // cut short at the end
        {"\xE7\x8C"
         "A",
         u"\uFFFD"
         "A"},  // cut short before an ASCII byte
    };
    for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8.size();
}

TEST(Utf16, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(utf16ToUtf8(u"\xD83D"), "\xEF\xBF\xBD");
    EXPECT_EQ(utf16ToUtf8(u"\xDC36x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(utf16ToUtf8(u"\xD83D\xD83D\xDC36"), "\xEF\xBF\xBD\xF0\x9F\x90\xB6");
}
