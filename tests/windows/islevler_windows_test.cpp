// The table of the real Windows entry points, as the decoders see them. Only what every
// Windows (and Wine) supplies is asserted: Wine leaves disk I/O counters, link
// speeds, private bytes and handle counts at 0.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "u_sistem_olcum/windows/cozum/nt.h"

namespace {

// Exercises the bound Windows entry points against the running system, with nothing faked. T()
// hands out the table from NtGirisleriBagla, and the helpers after it read the processor times,
// the process table and this program's own file name. Variable-length tables follow one pattern:
// learn the size, allocate, call again, then walk the records inside the buffer. Values differ
// between machines, so many assertions check relations and limits instead of fixed numbers.
const TNtIslevleri& T() { return NtGirisleriBagla(); }

// The buffer holds exactly ASayi records, and the reported length must match it, which also checks
// that the declared record size agrees with the system's. A failed expectation still returns the
// records.
std::vector<TSysIslemciPerf> IslemciOku(uint32_t ASayi) {
  std::vector<TSysIslemciPerf> Kayitlar(ASayi);
  uint32_t Gereken = 0;
  const TNtDurum Durum = T().NtQuerySystemInformation(SystemProcessorPerformanceInformation, Kayitlar.data(),
                                                      static_cast<uint32_t>(ASayi * sizeof(TSysIslemciPerf)),
                                                      &Gereken);
  EXPECT_GE(Durum, 0);
  EXPECT_EQ(Gereken, ASayi * sizeof(TSysIslemciPerf));
  return Kayitlar;
}

// The process table read the way the sampler reads it: 256 KiB, grown on a
// length mismatch.
std::vector<unsigned char> SurecTablosu() {
  std::vector<unsigned char> Bellek(262144);
  for (;;) {
    uint32_t Gereken = 0;
    const TNtDurum Durum = T().NtQuerySystemInformation(SystemProcessInformation, Bellek.data(),
                                                        static_cast<uint32_t>(Bellek.size()), &Gereken);
    if (Durum == STATUS_INFO_LENGTH_MISMATCH && Bellek.size() < 67108864u) {
      // Doubling keeps the retries few, and the 64 KiB on top of the reported need leaves room for
      // processes that start before the next call. A need of 600000 after the first try gives
      // max(524288, 665536) = 665536.
      Bellek.resize(std::max<size_t>(Bellek.size() * 2, size_t{Gereken} + 65536));
      continue;
    }
    // A mismatch at the 64 MiB limit also arrives here; that status is negative, so the test fails
    // instead of looping on.
    EXPECT_GE(Durum, 0);
    // The image names in the records are pointers into this same memory. Returning the vector
    // hands over its storage without relocating it, so they stay valid; a copy would leave them
    // pointing at the old buffer.
    return Bellek;
  }
}

std::u16string KendiAdim() {
  wchar_t Yol[MAX_PATH] = {};
  const DWORD N = GetModuleFileNameW(nullptr, Yol, MAX_PATH);
  std::u16string Tam(reinterpret_cast<const char16_t*>(Yol), N);
  const size_t Ayrac = Tam.find_last_of(u"\\/");
  return Ayrac == std::u16string::npos ? Tam : Tam.substr(Ayrac + 1);
}

}  // namespace

TEST(WindowsIslevler, IstegeBagliGirisNoktalariBaglanir) {
  EXPECT_TRUE(T().NtQuerySystemInformation);
  EXPECT_TRUE(T().GetTickCount64);
  EXPECT_TRUE(T().GetIfTable);
  EXPECT_TRUE(T().GetIpAddrTable);
  // one binding per process: the same table every time
  EXPECT_EQ(&NtGirisleriBagla(), &NtGirisleriBagla());
  EXPECT_EQ(&IslevleriBagla(), &IslevleriBagla());
  EXPECT_NE(T().NtQuerySystemInformation(0xFFFFu, nullptr, 0, nullptr), STATUS_SUCCESS);
}

TEST(WindowsIslevler, IslemciBasinaBirKayitVeYuzdeAraligindaYuk) {
  const uint32_t Sayi = T().IslemciSayisi();
  ASSERT_GE(Sayi, 1u);
  const auto Once = IslemciOku(Sayi);
  // some work between the two samples, so the interval is not empty
  const auto Bitis = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // volatile keeps the compiler from dropping the counting loop, which is the work being measured.
  volatile uint64_t Is = 0;
  while (std::chrono::steady_clock::now() < Bitis) Is = Is + 1;
  const auto Sonra = IslemciOku(Sayi);
  double SI = 0, ST = 0;
  for (uint32_t I = 0; I < Sayi; ++I) {
    const double dI = static_cast<double>(Sonra[I].IdleTime - Once[I].IdleTime);
    const double dK = static_cast<double>(Sonra[I].KernelTime - Once[I].KernelTime);
    const double dU = static_cast<double>(Sonra[I].UserTime - Once[I].UserTime);
    EXPECT_GE(dI, 0) << I;
    EXPECT_GE(dK, dI) << "kernel time includes idle time, processor " << I;
    EXPECT_GE(dU, 0) << I;
    // Idle time is already part of kernel time, so adding dI would count it twice. With dI = 200,
    // dK = 250 and dU = 50 the total is 300 and the load is (1 - 200/300) * 100, about 33.3.
    const double Top = dK + dU;
    if (Top > 0) {
      const double Yuk = (1 - dI / Top) * 100;
      EXPECT_GE(Yuk, 0) << I;
      EXPECT_LE(Yuk, 100) << I;
    }
    SI += dI;
    ST += Top;
  }
  // Stops the test before the division below when no processor advanced at all.
  ASSERT_GT(ST, 0);
  EXPECT_GE(1 - SI / ST, 0);
}

TEST(WindowsIslevler, SurecTablosuKucukBellekteGerekenBoyuBildirir) {
  std::vector<unsigned char> Kucuk(1024);
  uint32_t Gereken = 0;
  const TNtDurum Durum = T().NtQuerySystemInformation(SystemProcessInformation, Kucuk.data(),
                                                      static_cast<uint32_t>(Kucuk.size()), &Gereken);
  EXPECT_EQ(Durum, STATUS_INFO_LENGTH_MISMATCH);
  EXPECT_GT(Gereken, Kucuk.size());
}

TEST(WindowsIslevler, SurecZinciriSonunaKadarYurunurVeBuSureciTutar) {
  // a second thread of our own, so the count is not a lucky 1
  std::atomic<bool> Dur{false};
  // The helper must be alive while the table is read, and joined before the first ASSERT: an early
  // return with a joinable std::thread would end the program.
  std::thread Yardimci([&] {
    while (!Dur) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  const auto Bellek = SurecTablosu();
  Dur = true;
  Yardimci.join();

  const DWORD Kendi = GetCurrentProcessId();
  const std::u16string Ad = KendiAdim();
  size_t Konum = 0, Sayi = 0;
  bool Bulundu = false, SonaVardi = false;
  // A record is read only if its fixed part fits in the buffer. The cap on Sayi ends a chain that
  // never finishes, and SonaVardi then stays false and fails the test.
  while (Konum + sizeof(TSysSurecBilgi) <= Bellek.size() && Sayi < 100000) {
    const auto* S = reinterpret_cast<const TSysSurecBilgi*>(Bellek.data() + Konum);
    ++Sayi;
    if (S->UniqueProcessId == Kendi) {
      Bulundu = true;
      ASSERT_NE(S->ImageName.Buffer, nullptr);
      // Length is in bytes, hence the halving to get UTF-16 units.
      const std::u16string Isim(S->ImageName.Buffer, S->ImageName.Length / 2);
      EXPECT_EQ(Isim.size(), Ad.size());
      // Compared without regard to case, because the loader's path and the process table may spell
      // the name differently.
      EXPECT_EQ(CompareStringOrdinal(reinterpret_cast<const wchar_t*>(Isim.c_str()), -1,
                                     reinterpret_cast<const wchar_t*>(Ad.c_str()), -1, TRUE),
                CSTR_EQUAL);
      EXPECT_GE(S->NumberOfThreads, 2u);
      EXPECT_GT(S->WorkingSetSize, 0u);
      EXPECT_GT(S->CreateTime, 0);
    }
    if (S->NextEntryOffset == 0) {
      SonaVardi = true;
      break;
    }
    // The offset counts from the start of the current record, not from the start of the table.
    Konum += S->NextEntryOffset;
  }
  EXPECT_TRUE(SonaVardi);
  EXPECT_TRUE(Bulundu) << "own PID " << Kendi;
  EXPECT_GE(Sayi, 2u);
}

TEST(WindowsIslevler, PerformansBilgisiOkunur) {
  std::vector<unsigned char> Bellek(1024, 0);
  uint32_t Gereken = 0;
  // The system may insist on its own record length. The retry then passes exactly the reported
  // size, provided that it fits in the 1024 bytes.
  TNtDurum Durum = T().NtQuerySystemInformation(SystemPerformanceInformation, Bellek.data(), 1024, &Gereken);
  if (Durum != 0 && Gereken >= 1 && Gereken <= 1024)
    Durum = T().NtQuerySystemInformation(SystemPerformanceInformation, Bellek.data(), Gereken, &Gereken);
  EXPECT_EQ(Durum, 0);
  EXPECT_GE(Gereken, sizeof(TSysPerfBilgi));
}

TEST(WindowsIslevler, ArayuzTablosuGeriDonguyuTutar) {
  uint32_t Boyut = 0;
  EXPECT_EQ(T().GetIfTable(nullptr, Boyut, true), ERROR_INSUFFICIENT_BUFFER_);
  ASSERT_GT(Boyut, 0u);
  // Room for one more row, in case an interface appears between the two calls.
  Boyut += sizeof(TMibIfSatir);
  std::vector<unsigned char> Bellek(Boyut);
  auto* Tablo = reinterpret_cast<TMibIfTablo*>(Bellek.data());
  ASSERT_EQ(T().GetIfTable(Tablo, Boyut, true), NO_ERROR_);
  // Must hold before the loop, which trusts dwNumEntries for its reads.
  ASSERT_LE(offsetof(TMibIfTablo, table) + Tablo->dwNumEntries * sizeof(TMibIfSatir), Bellek.size());
  uint32_t GeriDongu = 0, Diger = 0, OncekiIndeks = 0;
  for (uint32_t I = 0; I < Tablo->dwNumEntries; ++I) {
    const TMibIfSatir& S = Tablo->table[I];
    EXPECT_GE(S.dwIndex, OncekiIndeks) << "sorted by index";
    OncekiIndeks = S.dwIndex;
    EXPECT_LE(S.dwDescrLen, sizeof(S.bDescr));
    EXPECT_LE(S.dwPhysAddrLen, sizeof(S.bPhysAddr));
    (S.dwType == 24 ? GeriDongu : Diger)++;
  }
  EXPECT_EQ(GeriDongu, 1u);
  // Wine lists the host's adapters beside its loopback
  EXPECT_GE(Diger, 1u);
}

TEST(WindowsIslevler, AdresTablosu127001iGeriDonguyeBaglar) {
  uint32_t Boyut = 0;
  EXPECT_EQ(T().GetIpAddrTable(nullptr, Boyut, false), ERROR_INSUFFICIENT_BUFFER_);
  ASSERT_GT(Boyut, 0u);
  Boyut += 64;
  std::vector<unsigned char> Bellek(Boyut);
  auto* Tablo = reinterpret_cast<TMibIpTablo*>(Bellek.data());
  ASSERT_EQ(T().GetIpAddrTable(Tablo, Boyut, false), NO_ERROR_);
  ASSERT_LE(offsetof(TMibIpTablo, table) + Tablo->dwNumEntries * sizeof(TMibIpSatir), Bellek.size());
  bool Bulundu = false;
  for (uint32_t I = 0; I < Tablo->dwNumEntries; ++I) {
    // network order: the first byte of the dotted text is the lowest byte
    if (Tablo->table[I].dwAddr == 0x0100007Fu) Bulundu = true;
  }
  EXPECT_TRUE(Bulundu);
}

TEST(WindowsIslevler, SurucuYuruyusuCSabitDiskOlarakBoyuylaListeler) {
  char16_t Bellek[512] = {};
  const uint32_t N = T().GetLogicalDriveStringsW(512, Bellek);
  ASSERT_GT(N, 0u);
  ASSERT_LT(N, 512u);
  std::vector<std::u16string> Kokler;
  // The roots lie one after another, each ending in NUL, with an empty string closing the list.
  // For "C:\" the step is 3 + 1 = 4 units.
  for (const char16_t* P = Bellek; *P; P += std::char_traits<char16_t>::length(P) + 1) Kokler.emplace_back(P);
  bool CVar = false;
  for (const auto& Kok : Kokler) {
    if (Kok != u"C:\\") continue;
    CVar = true;
    EXPECT_EQ(T().GetDriveTypeW(Kok.c_str()), 3u);
    char16_t Etiket[261] = {}, Sistem[261] = {};
    // The error mode belongs to the whole process, so the old one is kept and put back. The
    // restoring call returns the mode it replaces, which shows that the flags were in effect.
    const uint32_t Eski = T().SetErrorMode(SEM_FAILCRITICALERRORS_ | SEM_NOOPENFILEERRORBOX_);
    EXPECT_TRUE(T().GetVolumeInformationW(Kok.c_str(), Etiket, 261, Sistem, 261));
    uint64_t Bos = 0, Toplam = 0, ToplamBos = 0;
    EXPECT_TRUE(T().GetDiskFreeSpaceExW(Kok.c_str(), Bos, Toplam, ToplamBos));
    EXPECT_EQ(T().SetErrorMode(Eski), SEM_FAILCRITICALERRORS_ | SEM_NOOPENFILEERRORBOX_);
    EXPECT_GT(Toplam, 0u);
    EXPECT_LE(Bos, Toplam);
    // The space free to the caller can be below the volume's free space when quotas apply.
    EXPECT_LE(Bos, ToplamBos);
    EXPECT_LE(ToplamBos, Toplam);
    EXPECT_NE(Sistem[0], u'\0');
  }
  EXPECT_TRUE(CVar);
  // a root that does not exist
  EXPECT_EQ(T().GetDriveTypeW(u"Q:\\x\\"), 1u);
}

TEST(WindowsIslevler, SabitBilgiVeBellek) {
  char16_t Ad[16] = {};
  // Goes in as the capacity including the terminator and comes back as the length without it.
  uint32_t Uzunluk = 16;
  ASSERT_TRUE(T().GetComputerNameW(Ad, Uzunluk));
  EXPECT_GT(Uzunluk, 0u);
  EXPECT_EQ(std::char_traits<char16_t>::length(Ad), Uzunluk);

  std::u16string Metin;
  EXPECT_TRUE(T().KayitMetniOku(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"CurrentBuild", Metin));
  EXPECT_FALSE(Metin.empty());
  // First a missing value under an existing key, then a missing key: both must report failure.
  EXPECT_FALSE(T().KayitMetniOku(u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", u"YokBoyleBirDeger", Metin));
  EXPECT_FALSE(T().KayitMetniOku(u"SOFTWARE\\YokBoyleBirAnahtar", u"ProductName", Metin));

  const std::u16string Isletim = T().IsletimAciklamasi();
  EXPECT_EQ(Isletim.rfind(u"Windows ", 0), 0u);
  EXPECT_TRUE(Isletim.ends_with(u", 64 bit"));

  TBellekDurumu Bellek{};
  ASSERT_TRUE(T().GlobalMemoryStatusEx(Bellek));
  EXPECT_GT(Bellek.ullTotalPhys, 0u);
  EXPECT_LE(Bellek.ullAvailPhys, Bellek.ullTotalPhys);
  EXPECT_GT(Bellek.ullTotalPageFile, 0u);
}

TEST(WindowsIslevler, SaatZamanVeBolge) {
  // Read before the 32-bit tick, so the unsigned difference below is the small time between the
  // calls. If Tik64 is 4294967290 and the later tick has wrapped to 4, the difference is still 10;
  // the reverse order could give a value near 2^32.
  const uint64_t Tik64 = T().GetTickCount64();
  EXPECT_GT(Tik64, 0u);
  // the 32-bit tick is the low half of the same clock (a difference modulo 2^32)
  EXPECT_LT(static_cast<uint32_t>(T().GetTickCount() - static_cast<uint32_t>(Tik64)), 60000u);

  // local time is within a day of UTC, counted from 1899-12-30
  const double Utc = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0;
  // 25569 is the number of days from 1899-12-30 to 1970-01-01. One day of tolerance covers every
  // time zone offset.
  EXPECT_NEAR(T().YerelZaman(), Utc, 1.0);

  const TBolgeAyarlari Bolge = T().BolgeAyarlari();
  EXPECT_NE(Bolge.FOndalik, u'\0');
  EXPECT_NE(Bolge.FSaat, u'\0');
}

// The text with the NUL is passed with its length, since a string_view made from the bare literal
// would stop after "ab".
TEST(WindowsIslevler, DarKodSayfasiCozulur) {
  EXPECT_EQ(T().DarMetinCoz(""), u"");
  EXPECT_EQ(T().DarMetinCoz("Intel(R) Ethernet"), u"Intel(R) Ethernet");
  // a NUL stays in the text: cutting at it is the sampler's job
  EXPECT_EQ(T().DarMetinCoz(std::string_view("ab\0c", 4)).size(), 4u);
  // a byte above 127 becomes one character of the code page
  EXPECT_EQ(T().DarMetinCoz("\xE9").size(), 1u);
}
