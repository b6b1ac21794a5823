// tarvelo.exe's version block, read back with the system's version functions
// as Explorer and Task Manager read it.
#include <windows.h>
#include <winver.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "u_sistem_olcum/metin.h"

namespace {

TEST(SurumBilgisi, AciklamaUrunVeProjeninSurumu) {
  const std::u16string Yol = Utf8den(TARVELO_PROGRAM);
  // Both character types are 16 bits wide on Windows. The pointer looks into Yol, which must stay
  // alive as long as it is used.
  const auto* Ad = reinterpret_cast<const wchar_t*>(Yol.c_str());
  DWORD Bos = 0;
  // Zero means that the file has no version data or could not be read; the second argument carries
  // nothing of use.
  const DWORD Boy = GetFileVersionInfoSizeW(Ad, &Bos);
  ASSERT_GT(Boy, 0u) << "no version block in " << TARVELO_PROGRAM;
  std::vector<char> Blok(Boy);
  ASSERT_TRUE(GetFileVersionInfoW(Ad, 0, Boy, Blok.data()));

  // The root block "\\" yields the fixed part. The pointer leads into Blok and is valid as long as
  // Blok is.
  VS_FIXEDFILEINFO* Sabit = nullptr;
  UINT Uzunluk = 0;
  ASSERT_TRUE(VerQueryValueW(Blok.data(), L"\\", reinterpret_cast<void**>(&Sabit), &Uzunluk));
  ASSERT_GE(Uzunluk, sizeof(VS_FIXEDFILEINFO));
  EXPECT_EQ(Sabit->dwSignature, 0xFEEF04BDu);
  // "1.0" is 1.0.0.0
  const std::string Surum = TARVELO_SURUM;
  // Each 32-bit half packs two numbers: 0x00010000 gives 1 and 0. For "1.0" this builds "1.0.0",
  // of which the first three characters are compared.
  const std::string Sayilar = std::to_string(HIWORD(Sabit->dwFileVersionMS)) + "." +
                              std::to_string(LOWORD(Sabit->dwFileVersionMS)) + "." +
                              std::to_string(HIWORD(Sabit->dwFileVersionLS));
  EXPECT_EQ(Sayilar.substr(0, Surum.size()), Surum);
  EXPECT_EQ(Sabit->dwProductVersionMS, Sabit->dwFileVersionMS);
  EXPECT_EQ(Sabit->dwFileType, static_cast<DWORD>(VFT_APP));

  // A missing entry gives an empty text, so the comparison fails with a readable message.
  auto Deger = [&](const wchar_t* AAd) {
    wchar_t* Metin = nullptr;
    UINT N = 0;
    const std::wstring Anahtar = std::wstring(L"\\StringFileInfo\\041F04B0\\") + AAd;
    if (!VerQueryValueW(Blok.data(), Anahtar.c_str(), reinterpret_cast<void**>(&Metin), &N) || !Metin) return std::u16string();
    // The search stops at the terminator, or at N if there is none.
    return std::u16string(reinterpret_cast<const char16_t*>(Metin), wcsnlen(Metin, N));
  };
  EXPECT_EQ(Deger(L"ProductName"), u"Tarvelo");
  EXPECT_EQ(Deger(L"FileDescription"), u"Web panolu canlı sistem izleyici");
  EXPECT_EQ(Deger(L"FileVersion"), Utf8den(Surum));
  EXPECT_EQ(Deger(L"ProductVersion"), Utf8den(Surum));
  EXPECT_EQ(Deger(L"OriginalFilename"), u"tarvelo.exe");
}

}  // namespace
