#include "surec_listesi.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "u_sistem_olcum/metin.h"

namespace {

char16_t KucukHarf(char16_t C) {
  if (C < 0x80) return (C >= u'A' && C <= u'Z') ? static_cast<char16_t>(C + 0x20) : C;
  if (C >= 0xC0 && C <= 0xDE && C != 0xD7) return static_cast<char16_t>(C + 0x20);
  if (C >= 0x100 && C <= 0x17F) {
    if (C == 0x130) return u'i';  // İ
    if (C == 0x178) return 0xFF;  // Ÿ
    // capitals are the even code of each pair, except 0139..0148 and 0179..017E
    bool TekBuyuk = (C >= 0x139 && C <= 0x148) || (C >= 0x179 && C <= 0x17E);
    if (C == 0x131 || C == 0x138 || C == 0x149 || C == 0x17F) return C;
    if (TekBuyuk) return (C % 2 == 1) ? static_cast<char16_t>(C + 1) : C;
    return (C % 2 == 0) ? static_cast<char16_t>(C + 1) : C;
  }
  if (C >= 0x391 && C <= 0x3AB && C != 0x3A2) return static_cast<char16_t>(C + 0x20);
  if (C >= 0x410 && C <= 0x42F) return static_cast<char16_t>(C + 0x20);
  if (C >= 0x400 && C <= 0x40F) return static_cast<char16_t>(C + 0x50);
  return C;
}

int Isaret(uint64_t AL, uint64_t AR) { return AL < AR ? -1 : (AL > AR ? 1 : 0); }

}  // namespace

std::u16string VarsayilanKucukHarf(std::u16string_view AMetin) {
  std::u16string S(AMetin);
  for (char16_t& C : S) C = KucukHarf(C);
  return S;
}

int VarsayilanAdKarsilastir(std::u16string_view AL, std::u16string_view AR) {
  size_t N = std::min(AL.size(), AR.size());
  for (size_t I = 0; I < N; ++I) {
    char16_t L = KucukHarf(AL[I]);
    char16_t R = KucukHarf(AR[I]);
    if (L != R) return L < R ? -1 : 1;
  }
  return Isaret(AL.size(), AR.size());
}

void TSiraDurumu::SutunTikla(int32_t ASutun, bool AArtanBaslar) {
  if (ASutun == FSiraSutun) {
    FSiraAzalan = !FSiraAzalan;
  } else {
    FSiraSutun = ASutun;
    FSiraAzalan = !AArtanBaslar;
  }
}

int CpuKarsilastir(double A, double B) {
  double Tolerans = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  if (std::fabs(A - B) <= Tolerans) return 0;
  return A < B ? -1 : 1;
}

int SurecKarsilastir(const TSurecAnlik& AL, const TSurecAnlik& AR, int32_t ASutun, bool AAzalan,
                     const TAdKarsilastirici& AAdKarsilastir) {
  int Sonuc;
  switch (ASutun) {
    case 0: {
      int K = AAdKarsilastir ? AAdKarsilastir(AL.Ad, AR.Ad) : VarsayilanAdKarsilastir(AL.Ad, AR.Ad);
      Sonuc = K < 0 ? -1 : (K > 0 ? 1 : 0);
      break;
    }
    case 1: Sonuc = Isaret(AL.Pid, AR.Pid); break;
    case 2: Sonuc = CpuKarsilastir(AL.Cpu, AR.Cpu); break;
    case 3: Sonuc = Isaret(AL.CalismaKumesi, AR.CalismaKumesi); break;
    case 4: Sonuc = Isaret(AL.Ozel, AR.Ozel); break;
    case 5: Sonuc = Isaret(AL.IsParcacigi, AR.IsParcacigi); break;
    case 6: Sonuc = Isaret(AL.Tutamak, AR.Tutamak); break;
    case SurecGcSutunu: {
      const double L = AL.GcVar ? AL.GcOkuma + AL.GcYazma : -1, R = AR.GcVar ? AR.GcOkuma + AR.GcYazma : -1;
      Sonuc = L < R ? -1 : (R < L ? 1 : 0);
      break;
    }
    case SurecKullaniciSutunu: {
      const int K = AAdKarsilastir ? AAdKarsilastir(AL.Sahip, AR.Sahip) : VarsayilanAdKarsilastir(AL.Sahip, AR.Sahip);
      Sonuc = K < 0 ? -1 : (K > 0 ? 1 : 0);
      break;
    }
    default: Sonuc = Isaret(AL.Oturum, AR.Oturum); break;
  }
  if (Sonuc == 0) Sonuc = Isaret(AL.Pid, AR.Pid);
  return AAzalan ? -Sonuc : Sonuc;
}

std::u16string SuzgecKatla(std::u16string_view AMetin, const TKucukHarfCevirici& AKucukHarf) {
  // the dotted and dotless capitals first: a full Unicode lower-casing turns
  // İ into i and a combining dot, which "i" would then not match alone
  std::u16string Once(AMetin);
  for (char16_t& C : Once)
    if (C == u'I' || C == 0x130) C = u'i';
  std::u16string S = AKucukHarf ? AKucukHarf(Once) : VarsayilanKucukHarf(Once);
  for (char16_t& C : S) {
    switch (C) {
      case 0x131: case 0x130: case u'I': C = u'i'; break;  // ı, and capitals a lower-casing left
      case 0xE7: case 0xC7: C = u'c'; break;               // ç Ç
      case 0x11F: case 0x11E: C = u'g'; break;             // ğ Ğ
      case 0xF6: case 0xD6: C = u'o'; break;               // ö Ö
      case 0x15F: case 0x15E: C = u's'; break;             // ş Ş
      case 0xFC: case 0xDC: C = u'u'; break;               // ü Ü
      default: break;
    }
  }
  return S;
}

std::u16string SuzgecMetni(std::u16string_view AKutuMetni, const TKucukHarfCevirici& AKucukHarf) {
  return SuzgecKatla(Kirp(AKutuMetni), AKucukHarf);
}

bool SuzgectenGecer(const TSurecAnlik& AS, std::u16string_view ASuzgecKucuk, const TKucukHarfCevirici& AKucukHarf) {
  if (ASuzgecKucuk.empty()) return true;
  std::u16string Ad = SuzgecKatla(AS.Ad, AKucukHarf);
  if (Ad.find(ASuzgecKucuk) != std::u16string::npos) return true;
  // the PID matches only as a whole: "12" is PID 12, never PID 312
  if (ASuzgecKucuk.size() > 10) return false;
  char16_t Tampon[10];
  size_t N = 0;
  uint32_t P = AS.Pid;
  do {
    Tampon[N++] = static_cast<char16_t>(u'0' + P % 10);
    P /= 10;
  } while (P != 0);
  if (N != ASuzgecKucuk.size()) return false;
  for (size_t I = 0; I < N; ++I)
    if (Tampon[N - 1 - I] != ASuzgecKucuk[I]) return false;
  return true;
}

namespace {

// The name order through ranks: each distinct name is compared only with
// other distinct names (a machine runs many processes of few programs, and
// a locale collation is slow), then the rows sort on (rank, PID).
void AdSirasinaDiz(std::vector<const TSurecAnlik*>& ASatirlar, bool AAzalan,
                   const TAdKarsilastirici& AAdKarsilastir) {
  auto Karsilastir = [&](std::u16string_view AL, std::u16string_view AR) {
    return AAdKarsilastir ? AAdKarsilastir(AL, AR) : VarsayilanAdKarsilastir(AL, AR);
  };
  std::unordered_map<std::u16string_view, uint32_t> Tekil;
  std::vector<std::u16string_view> Adlar;
  std::vector<uint32_t> AdNo(ASatirlar.size());
  for (size_t I = 0; I < ASatirlar.size(); ++I) {
    auto [Yer, Yeni] = Tekil.try_emplace(ASatirlar[I]->Ad, static_cast<uint32_t>(Adlar.size()));
    if (Yeni) Adlar.push_back(ASatirlar[I]->Ad);
    AdNo[I] = Yer->second;
  }
  std::vector<uint32_t> Dizili(Adlar.size());
  for (uint32_t I = 0; I < Dizili.size(); ++I) Dizili[I] = I;
  std::stable_sort(Dizili.begin(), Dizili.end(),
                   [&](uint32_t AL, uint32_t AR) { return Karsilastir(Adlar[AL], Adlar[AR]) < 0; });
  // names the comparison finds equal (letter case) share one rank
  std::vector<uint32_t> Derece(Adlar.size());
  uint32_t D = 0;
  for (size_t K = 0; K < Dizili.size(); ++K) {
    if (K > 0 && Karsilastir(Adlar[Dizili[K - 1]], Adlar[Dizili[K]]) != 0) ++D;
    Derece[Dizili[K]] = D;
  }
  struct TAnahtar {
    uint32_t Derece;
    uint32_t Pid;
    const TSurecAnlik* Kayit;
  };
  std::vector<TAnahtar> Anahtarlar(ASatirlar.size());
  for (size_t I = 0; I < ASatirlar.size(); ++I) Anahtarlar[I] = {Derece[AdNo[I]], ASatirlar[I]->Pid, ASatirlar[I]};
  // (rank, PID) is unique, so descending is the exact reverse
  std::sort(Anahtarlar.begin(), Anahtarlar.end(), [&](const TAnahtar& AL, const TAnahtar& AR) {
    if (AL.Derece != AR.Derece) return AAzalan ? AL.Derece > AR.Derece : AL.Derece < AR.Derece;
    return AAzalan ? AL.Pid > AR.Pid : AL.Pid < AR.Pid;
  });
  for (size_t I = 0; I < ASatirlar.size(); ++I) ASatirlar[I] = Anahtarlar[I].Kayit;
}

}  // namespace

int64_t SatirinPidi(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASatir) {
  if (ASatir < 0 || static_cast<size_t>(ASatir) >= ASatirlar.size()) return SecimYok;
  return ASatirlar[static_cast<size_t>(ASatir)].Pid;
}

TSurecYenileme SurecSatirlariniKur(const std::vector<TSurecAnlik>& ASurecler, int64_t ASeciliPid,
                                   std::u16string_view ASuzgecKutusu, const TSiraDurumu& ASira,
                                   const TAdKarsilastirici& AAdKarsilastir, const TKucukHarfCevirici& AKucukHarf) {
  std::u16string Suzgec = SuzgecMetni(ASuzgecKutusu, AKucukHarf);
  std::vector<const TSurecAnlik*> Gecenler;
  Gecenler.reserve(ASurecler.size());
  for (const TSurecAnlik& S : ASurecler)
    if (SuzgectenGecer(S, Suzgec, AKucukHarf)) Gecenler.push_back(&S);

  const int32_t Sutun = ASira.FSiraSutun;
  const bool Azalan = ASira.FSiraAzalan;
  if (Sutun == 0) {
    AdSirasinaDiz(Gecenler, Azalan, AAdKarsilastir);
  } else {
    // The processor column's near-equality is not transitive (a ~ b and
    // b ~ c while a < c), so the comparer is not a strict weak order for
    // every set of values. A merge sort stays within the array whatever the
    // comparer answers; the quicksort of std::sort may run past its ends.
    std::stable_sort(Gecenler.begin(), Gecenler.end(), [&](const TSurecAnlik* AL, const TSurecAnlik* AR) {
      return SurecKarsilastir(*AL, *AR, Sutun, Azalan, AAdKarsilastir) < 0;
    });
  }

  TSurecYenileme Sonuc;
  Sonuc.FSatirlar.reserve(Gecenler.size());
  for (const TSurecAnlik* S : Gecenler) Sonuc.FSatirlar.push_back(*S);

  if (ASeciliPid >= 0) {
    for (size_t J = 0; J < Sonuc.FSatirlar.size(); ++J) {
      if (Sonuc.FSatirlar[J].Pid == ASeciliPid) {
        Sonuc.FSeciliSatir = static_cast<int32_t>(J);
        break;
      }
    }
  }
  return Sonuc;
}
