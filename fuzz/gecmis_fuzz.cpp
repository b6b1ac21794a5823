// Any bytes as a history file: opening it (as the writer and as a reader),
// reading ranges of it and storing samples after it must not crash, and a
// range never has more points than asked for.
//
// The first byte chooses how the bytes become the file:
//   even: the rest is the whole file, as found on disk;
//   odd:  a good file of a writer (1 + byte/2 mod 4 processors, 1 day, a
//         few minutes of samples) with the rest laid over it in pieces: two
//         bytes of offset (in units of 61 bytes), one of length, then the
//         bytes, again and again.
// The file lives in memory behind the store's own file interface.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "u_sistem_olcum/gecmis_deposu.h"

namespace {

struct TBellek {
  std::string FIcerik;
  bool FKilitli = false;
};

class TBellekDosyasi final : public TGecmisDosyasi {
 public:
  TBellekDosyasi(std::shared_ptr<TBellek> ABellek, bool AYazar) : FBellek(std::move(ABellek)), FYazar(AYazar) {}
  ~TBellekDosyasi() override {
    if (FYazar) FBellek->FKilitli = false;
  }
  bool Oku(uint64_t AKonum, void* AHedef, size_t ABoy) const override {
    const std::string& I = FBellek->FIcerik;
    if (AKonum > I.size() || ABoy > I.size() - AKonum) return false;
    std::memcpy(AHedef, I.data() + AKonum, ABoy);
    return true;
  }
  bool Yaz(uint64_t AKonum, const void* AKaynak, size_t ABoy) override {
    std::string& I = FBellek->FIcerik;
    if (!FYazar || AKonum > (uint64_t{1} << 30)) return false;
    if (I.size() < AKonum + ABoy) I.resize(AKonum + ABoy);
    std::memcpy(I.data() + AKonum, AKaynak, ABoy);
    return true;
  }
  int64_t Boy() const override { return static_cast<int64_t>(FBellek->FIcerik.size()); }
  bool Ayir(uint64_t ABoy) override {
    if (ABoy > (uint64_t{1} << 28)) return false;
    FBellek->FIcerik.assign(ABoy, '\0');
    return true;
  }
  std::string SonHata() const override { return "bellek"; }

 private:
  std::shared_ptr<TBellek> FBellek;
  bool FYazar;
};

// one file for any path: a file set aside is gone, a fresh one empty
TDosyaAcici Acici(std::shared_ptr<TBellek> ABellek) {
  return [ABellek](const std::filesystem::path&) {
    TDosyaAcilisi A;
    A.FYazar = !ABellek->FKilitli;
    ABellek->FKilitli = true;
    A.FDosya = std::make_unique<TBellekDosyasi>(ABellek, A.FYazar);
    if (!A.FYazar) A.FNeden = "kilitli";
    return A;
  };
}

TSistemAnlik Ornek(int64_t AN, int32_t AIslemci) {
  TSistemAnlik A;
  A.Calisma = static_cast<uint64_t>(1000 * (AN + 1));
  A.ToplamYuk = static_cast<double>(AN % 100);
  A.AgGelenHiz = static_cast<double>(AN);
  A.Islemciler.resize(static_cast<size_t>(AIslemci));
  TSurecAnlik S;
  S.Pid = static_cast<uint32_t>(AN % 3);
  S.Ad = u"surecin-adi-yirmi-harften-uzun";
  S.Cpu = 5;
  S.GcVar = true;
  S.GcYazma = 10;
  A.Surecler.push_back(S);
  return A;
}

void Kullan(const std::shared_ptr<TBellek>& ABellek, int32_t AIslemci, int64_t& ASaat) {
  auto Saat = [&ASaat] { return ASaat; };
  TGecmisDeposu Yazan("/yok", AIslemci, 1, {}, Acici(ABellek), Saat);
  TGecmisDeposu Okuyan("/yok", AIslemci, 1, {}, Acici(ABellek), Saat);
  static constexpr struct {
    int64_t FSure;
    int32_t FNokta;
  } Araliklar[] = {{1, 1}, {120, 120}, {3600, 1000}, {86400, 2000}, {2592000, 1000}, {31622400, 7}};
  for (const auto& A : Araliklar)
    for (const TGecmisDeposu* D : {&Yazan, &Okuyan}) {
      const TGecmisAraligi R = D->AralikAl(A.FSure, A.FNokta);
      if (R.Noktalar.size() > static_cast<size_t>(A.FNokta)) std::abort();
      for (const TAralikNoktasi& N : R.Noktalar)
        if (N.Var && N.Degerler.size() != size_t{SeriSayisi} + static_cast<size_t>(R.IslemciSayisi)) std::abort();
    }
  for (int64_t N = 0; N < 3; ++N) {
    ASaat += 700;
    Yazan.Ekle(Ornek(N, AIslemci));
  }
  Okuyan.AralikAl(600, 100);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy) {
  if (ABoy == 0) return 0;
  auto Bellek = std::make_shared<TBellek>();
  int64_t Saat = 1'700'000'000'000;
  const int32_t Islemci = 1 + (AVeri[0] / 2) % 4;
  if ((AVeri[0] & 1) == 0) {
    Bellek->FIcerik.assign(reinterpret_cast<const char*>(AVeri + 1), ABoy - 1);
  } else {
    {
      TGecmisDeposu Depo("/yok", Islemci, 1, {}, Acici(Bellek), [&Saat] { return Saat; });
      for (int64_t N = 0; N < 200; ++N) {
        Saat += 1000;
        Depo.Ekle(Ornek(N, Islemci));
      }
    }
    std::string& I = Bellek->FIcerik;
    for (size_t K = 1; K + 3 <= ABoy;) {
      const size_t Konum = (size_t{AVeri[K]} << 8 | AVeri[K + 1]) * 61 % (I.size() + 1);
      const size_t Boy = std::min<size_t>({AVeri[K + 2], ABoy - K - 3, I.size() - Konum});
      std::memcpy(I.data() + Konum, AVeri + K + 3, Boy);
      K += 3 + Boy;
    }
  }
  Kullan(Bellek, Islemci, Saat);
  return 0;
}
