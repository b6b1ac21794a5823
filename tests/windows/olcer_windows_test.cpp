// The sampler over the real Windows table: what a user of the status
// document sees, and the process table's growth taken on real data.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "u_sistem_olcum/olcer.h"
#include "u_sistem_olcum/windows/cozum/nt.h"

namespace {

std::u16string KendiAdim() {
  wchar_t Yol[MAX_PATH] = {};
  const DWORD N = GetModuleFileNameW(nullptr, Yol, MAX_PATH);
  std::u16string Tam(reinterpret_cast<const char16_t*>(Yol), N);
  return Tam.substr(Tam.find_last_of(u"\\/") + 1);
}

const TSurecAnlik* KendiSurecim(const TSistemAnlik& AAnlik) {
  for (const auto& S : AAnlik.Surecler)
    if (S.Pid == GetCurrentProcessId()) return &S;
  return nullptr;
}

}  // namespace

TEST(WindowsOlcer, IkiOrnekGercekTablodan) {
  TSistemOlcer Olcer;
  Olcer.Olc();
  Sleep(300);
  Olcer.Olc();
  const TSistemAnlik& A = Olcer.Anlik();

  EXPECT_FALSE(A.Bilgisayar.empty());
  EXPECT_FALSE(A.Isletim.empty());
  EXPECT_FALSE(A.IslemciAdi.empty());
  EXPECT_GT(A.Calisma, 0u);
  EXPECT_GT(A.Zaman, 40000.0);  // after 2009
  ASSERT_GE(A.IslemciSayisi, 1);
  ASSERT_EQ(A.Islemciler.size(), static_cast<size_t>(A.IslemciSayisi));
  for (const auto& I : A.Islemciler) {
    EXPECT_GE(I.Yuk, 0);
    EXPECT_LE(I.Yuk, 100);
  }
  EXPECT_EQ(Olcer.GecmisCpu().Sayi, 1);
  EXPECT_EQ(Olcer.GecmisBellek().Sayi, 2);
  EXPECT_GT(A.BellekToplam, 0u);
  EXPECT_LE(A.BellekBos, A.BellekToplam);

  EXPECT_EQ(A.SurecSayisi, A.Surecler.size());
  const TSurecAnlik* Ben = KendiSurecim(A);
  ASSERT_NE(Ben, nullptr);
  EXPECT_EQ(CompareStringOrdinal(reinterpret_cast<const wchar_t*>(Ben->Ad.c_str()), -1,
                                 reinterpret_cast<const wchar_t*>(KendiAdim().c_str()), -1, TRUE),
            CSTR_EQUAL);
  EXPECT_GE(Ben->IsParcacigi, 1u);
  EXPECT_GT(Ben->CalismaKumesi, 0u);
  EXPECT_GE(Ben->Cpu, 0);
  EXPECT_LE(Ben->Cpu, 100);
  uint32_t Toplam = 0;
  for (const auto& S : A.Surecler) Toplam += S.IsParcacigi;
  EXPECT_EQ(A.IsParcacigiSayisi, Toplam);

  // loopback is never listed; the volume walk of the first sample found C:
  for (const auto& Ag : A.Aglar) EXPECT_NE(Ag.Tur, 24u);
  const auto C = std::find_if(A.Diskler.begin(), A.Diskler.end(), [](const TDiskAnlik& D) { return D.Kok == u"C:\\"; });
  ASSERT_NE(C, A.Diskler.end());
  EXPECT_EQ(C->Tur, 3u);
  EXPECT_TRUE(C->Hazir);
  EXPECT_GT(C->Toplam, 0u);

  const std::u16string Json = Olcer.JsonAl();
  EXPECT_NE(Json.find(u"\"kok\":\"C:\\\\\""), std::u16string::npos);

  // /metrics: one series per adapter, whatever names the system gives them
  const std::string M = Olcer.MetrikAl();
  std::vector<std::string> Etiketler;
  for (size_t I = M.find("\ntarvelo_network_up{"); I != std::string::npos; I = M.find("\ntarvelo_network_up{", I + 1))
    Etiketler.push_back(M.substr(I, M.find('}', I) - I));
  EXPECT_EQ(Etiketler.size(), A.Aglar.size()) << M;
  std::sort(Etiketler.begin(), Etiketler.end());
  EXPECT_EQ(std::adjacent_find(Etiketler.begin(), Etiketler.end()), Etiketler.end()) << M;
}

TEST(WindowsOlcer, SurecTablosuBuyuyerekOkunur) {
  // the real table, except that the first query of each sample answers as if
  // 300000 bytes were needed: the sampler must grow to 512 KiB and retry
  TNtIslevleri Islevler = NtGirisleriBagla();
  std::vector<uint32_t> Boylar;
  const auto Gercek = Islevler.NtQuerySystemInformation;
  Islevler.NtQuerySystemInformation = [&](uint32_t ASinif, void* ABellek, uint32_t AUzunluk, uint32_t* AGereken) {
    if (ASinif == SystemProcessInformation) {
      Boylar.push_back(AUzunluk);
      if (AUzunluk == 262144) {
        if (AGereken) *AGereken = 300000;
        return STATUS_INFO_LENGTH_MISMATCH;
      }
    }
    return Gercek(ASinif, ABellek, AUzunluk, AGereken);
  };
  const TSistemIslevleri Tablo = NtIslevleriKur(Islevler);
  TSistemOlcer Olcer(Tablo);
  Olcer.Olc();
  ASSERT_EQ(Boylar, (std::vector<uint32_t>{262144, 524288}));
  EXPECT_NE(KendiSurecim(Olcer.Anlik()), nullptr);
  Olcer.Olc();
  // the grown buffer is kept: the next sample needs one query
  EXPECT_EQ(Boylar, (std::vector<uint32_t>{262144, 524288, 524288}));
}
