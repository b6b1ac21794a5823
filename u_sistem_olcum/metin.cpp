/*
 * Converts text between UTF-8 bytes and UTF-16 units and trims blanks from both ends. Malformed
 * input never stops a conversion: U+FFFD takes the place of what cannot be represented. Utf8e is a
 * thin wrapper over Utf8Ekle, which appends to a buffer the caller owns. The functions share no
 * state, so they need no order of calls.
 */
#include "metin.h"

#include <cstdint>

std::u16string Utf8den(std::string_view AMetin) {
  std::u16string Sonuc;
  // No sequence yields more UTF-16 units than it has bytes (four bytes give two units), so this
  // reservation is enough.
  Sonuc.reserve(AMetin.size());
  const auto* P = reinterpret_cast<const unsigned char*>(AMetin.data());
  const size_t N = AMetin.size();
  size_t I = 0;
  while (I < N) {
    const unsigned char B = P[I];
    if (B < 0x80) {
      Sonuc.push_back(B);
      ++I;
      continue;
    }
    int Ek = 0;
    uint32_t Kod = 0, EnAz = 0;
    // C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (B >= 0xC2 && B <= 0xDF) {
      Ek = 1; Kod = B & 0x1F; EnAz = 0x80;
    } else if (B >= 0xE0 && B <= 0xEF) {
      Ek = 2; Kod = B & 0x0F; EnAz = 0x800;
    } else if (B >= 0xF0 && B <= 0xF4) {
      Ek = 3; Kod = B & 0x07; EnAz = 0x10000;
    } else {
      Sonuc.push_back(u'\uFFFD');
      ++I;
      continue;
    }
    // a sequence that breaks off is replaced as a whole, and decoding resumes
    // at the byte that broke it
    size_t J = 1;
    for (; J <= static_cast<size_t>(Ek); ++J) {
      if (I + J >= N || (P[I + J] & 0xC0) != 0x80) break;
      Kod = (Kod << 6) | (P[I + J] & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are rejected even when all their bytes
    // are present; ED A0 80 gives one U+FFFD, not three.
    if (J <= static_cast<size_t>(Ek) || Kod < EnAz || Kod > 0x10FFFF || (Kod >= 0xD800 && Kod <= 0xDFFF)) {
      Sonuc.push_back(u'\uFFFD');
      I += J;
      continue;
    }
    // U+1F600 leaves 0xF600 here, which splits into D83D and DE00.
    if (Kod >= 0x10000) {
      Kod -= 0x10000;
      Sonuc.push_back(static_cast<char16_t>(0xD800 + (Kod >> 10)));
      Sonuc.push_back(static_cast<char16_t>(0xDC00 + (Kod & 0x3FF)));
    } else {
      Sonuc.push_back(static_cast<char16_t>(Kod));
    }
    I += J;
  }
  return Sonuc;
}

std::string Utf8e(std::u16string_view AMetin) {
  std::string Sonuc;
  Utf8Ekle(Sonuc, AMetin);
  return Sonuc;
}

// Both passes must classify units alike: the writes are unchecked, so a size counted too small
// would run past the buffer. AMetin must not point into AHedef, since the resize can move its
// storage.
void Utf8Ekle(std::string& AHedef, std::u16string_view AMetin) {
  // sized first and written through a pointer: the HTTP thread encodes the
  // whole status document for every request
  const size_t N = AMetin.size();
  size_t Boy = 0;
  for (size_t I = 0; I < N; ++I) {
    const char16_t C = AMetin[I];
    if (C < 0x80) Boy += 1;
    else if (C < 0x800) Boy += 2;
    else if (C >= 0xD800 && C <= 0xDBFF && I + 1 < N && AMetin[I + 1] >= 0xDC00 && AMetin[I + 1] <= 0xDFFF) {
      Boy += 4;
      ++I;
    } else Boy += 3;  // other BMP characters and lone surrogates (U+FFFD)
  }
  const size_t Eski = AHedef.size();
  AHedef.resize(Eski + Boy);
  char* P = AHedef.data() + Eski;
  for (size_t I = 0; I < N; ++I) {
    uint32_t Kod = AMetin[I];
    if (Kod < 0x80) {
      *P++ = static_cast<char>(Kod);
      continue;
    }
    if (Kod >= 0xD800 && Kod <= 0xDBFF && I + 1 < N && AMetin[I + 1] >= 0xDC00 && AMetin[I + 1] <= 0xDFFF) {
      Kod = 0x10000 + ((Kod - 0xD800) << 10) + (AMetin[I + 1] - 0xDC00);
      ++I;
    } else if (Kod >= 0xD800 && Kod <= 0xDFFF) {
      Kod = 0xFFFD;
    }
    if (Kod < 0x800) {
      *P++ = static_cast<char>(0xC0 | (Kod >> 6));
      *P++ = static_cast<char>(0x80 | (Kod & 0x3F));
    } else if (Kod < 0x10000) {
      *P++ = static_cast<char>(0xE0 | (Kod >> 12));
      *P++ = static_cast<char>(0x80 | ((Kod >> 6) & 0x3F));
      *P++ = static_cast<char>(0x80 | (Kod & 0x3F));
    } else {
      *P++ = static_cast<char>(0xF0 | (Kod >> 18));
      *P++ = static_cast<char>(0x80 | ((Kod >> 12) & 0x3F));
      *P++ = static_cast<char>(0x80 | ((Kod >> 6) & 0x3F));
      *P++ = static_cast<char>(0x80 | (Kod & 0x3F));
    }
  }
}

// Widens byte by byte without decoding, so text beyond ASCII needs Utf8den.
std::u16string AsciiMetin(std::string_view AMetin) {
  return std::u16string(AMetin.begin(), AMetin.end());
}

// The result views the caller's storage and must not outlive it.
std::u16string_view Kirp(std::u16string_view AMetin) {
  while (!AMetin.empty() && AMetin.front() <= 32) AMetin.remove_prefix(1);
  while (!AMetin.empty() && AMetin.back() <= 32) AMetin.remove_suffix(1);
  return AMetin;
}

// The unsigned casts keep UTF-8 bytes from 0x80 up, which a signed char would make negative and
// trim.
std::string_view Kirp(std::string_view AMetin) {
  while (!AMetin.empty() && static_cast<unsigned char>(AMetin.front()) <= 32) AMetin.remove_prefix(1);
  while (!AMetin.empty() && static_cast<unsigned char>(AMetin.back()) <= 32) AMetin.remove_suffix(1);
  return AMetin;
}
