// Process termination through the Windows process control.
#include <windows.h>

#include <gtest/gtest.h>

#include "u_sistem_ana/sonlandir.h"

TEST(WindowsSonlandir, AcilanSurecCikisKoduBirIleBiter) {
  // a suspended copy of this test program: alive, yet doing nothing
  wchar_t Yol[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, Yol, MAX_PATH), 0u);
  wchar_t Komut[] = L"test_windows.exe --gtest_list_tests";
  STARTUPINFOW Baslangic{};
  Baslangic.cb = sizeof Baslangic;
  PROCESS_INFORMATION Bilgi{};
  ASSERT_TRUE(CreateProcessW(Yol, Komut, nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr, &Baslangic,
                             &Bilgi));
  CloseHandle(Bilgi.hThread);

  auto Denetim = SurecDenetimiOlustur();
  TSurecAnlik Kayit;
  Kayit.Pid = Bilgi.dwProcessId;
  Kayit.Ad = u"test_windows.exe";
  std::u16string Hata;
  ASSERT_TRUE(Denetim->Ac(Kayit, Hata)) << std::string(Hata.begin(), Hata.end());
  EXPECT_TRUE(Denetim->Sonlandir(Hata));
  Denetim->Kapat();
  EXPECT_EQ(WaitForSingleObject(Bilgi.hProcess, 30000), WAIT_OBJECT_0);
  DWORD Kod = 0;
  EXPECT_TRUE(GetExitCodeProcess(Bilgi.hProcess, &Kod));
  EXPECT_EQ(Kod, 1u);
  CloseHandle(Bilgi.hProcess);
}

TEST(WindowsSonlandir, OlmayanSurecSistemHataMetniVerir) {
  auto Denetim = SurecDenetimiOlustur();
  TSurecAnlik Kayit;
  Kayit.Pid = 0xFFFFFFF0u;  // no process has this identifier
  std::u16string Hata;
  EXPECT_FALSE(Denetim->Ac(Kayit, Hata));
  EXPECT_FALSE(Hata.empty());
  // trimmed: no line break or full stop at its end
  EXPECT_GT(Hata.back(), u' ');
  EXPECT_NE(Hata.back(), u'.');
  EXPECT_FALSE(Denetim->Sonlandir(Hata));
}
