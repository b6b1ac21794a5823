// Conversions between the UTF-16 strings kept in memory and the bytes that
// the system hands over or the network receives.
#pragma once

#include <string>
#include <string_view>

// UTF-8 bytes to UTF-16; every invalid or truncated sequence becomes U+FFFD.
std::u16string Utf8den(std::string_view AMetin);
// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD, so the result is valid UTF-8.
std::string Utf8e(std::u16string_view AMetin);
// The same, appended to AHedef.
void Utf8Ekle(std::string& AHedef, std::u16string_view AMetin);
// The text without its leading and trailing characters of code 32 or below
// (blanks and control characters), the trimming every system text gets.
std::u16string_view Kirp(std::u16string_view AMetin);
std::string_view Kirp(std::string_view AMetin);
// ASCII-only helper for fixed texts and numbers.
std::u16string AsciiMetin(std::string_view AMetin);
