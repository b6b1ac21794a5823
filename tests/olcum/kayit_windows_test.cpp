// Registry texts as the Windows layer reads them, from a key the test writes.
#ifdef _WIN32
#include <windows.h>

#include <gtest/gtest.h>

#include "u_sistem_olcum/windows/kaynaklar.h"

TEST(KayitWindows, TekBaytliUzunlukOkunur) {
  const wchar_t* const Anahtar = L"SOFTWARE\\TarveloKayitDeneme";
  HKEY Kol = nullptr;
  const LSTATUS Acildi = RegCreateKeyExW(HKEY_LOCAL_MACHINE, Anahtar, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY,
                                         nullptr, &Kol, nullptr);
  if (Acildi == ERROR_ACCESS_DENIED) GTEST_SKIP() << "HKEY_LOCAL_MACHINE is not writable for this user";
  ASSERT_EQ(Acildi, ERROR_SUCCESS);
  // "abc" and one stray byte: seven bytes, no terminating NUL
  const BYTE Veri[] = {'a', 0, 'b', 0, 'c', 0, 'x'};
  ASSERT_EQ(RegSetValueExW(Kol, L"Tek", 0, REG_SZ, Veri, sizeof Veri), ERROR_SUCCESS);
  RegCloseKey(Kol);

  std::u16string Metin;
  const bool Okundu = WinKayitMetni(u"SOFTWARE\\TarveloKayitDeneme", u"Tek", Metin);
  RegDeleteKeyExW(HKEY_LOCAL_MACHINE, Anahtar, KEY_WOW64_64KEY, 0);
  EXPECT_TRUE(Okundu);
  EXPECT_EQ(Metin, u"abc");
}
#endif
