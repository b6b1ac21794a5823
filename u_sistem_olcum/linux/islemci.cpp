// Processor times from /proc/stat.
#include "islemci.h"

#include <unistd.h>

#include <charconv>
#include <cstring>
#include <utility>

#include "dosya.h"

namespace {

// clock ticks to 100 ns units without overflowing on the way; saturates
int64_t YuzNs(uint64_t ATik, uint64_t AClkTck) {
  // Whole seconds and the remainder are scaled apart, so the full tick count is never multiplied.
  // 250 ticks at 100 per second give 2 and 50, so 20000000 + 5000000 = 25000000 units.
  const uint64_t Tam = ATik / AClkTck, Kalan = ATik % AClkTck;
  constexpr uint64_t Carpan = 10000000;
  if (Tam > static_cast<uint64_t>(INT64_MAX) / Carpan) return INT64_MAX;
  const uint64_t Sonuc = Tam * Carpan + Kalan * Carpan / AClkTck;
  return Sonuc > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(Sonuc);
}

uint64_t Topla(uint64_t A, uint64_t B) { return A > UINT64_MAX - B ? UINT64_MAX : A + B; }

}  // namespace

size_t IslemciSatirlariniCoz(std::string_view AMetin, uint64_t AClkTck, std::vector<TIslemciZamani>& AKayitlar) {
  if (AClkTck == 0) return 0;
  size_t Yazilan = 0;
  while (!AMetin.empty()) {
    const size_t Son = AMetin.find('\n');
    std::string_view Satir = AMetin.substr(0, Son);
    AMetin.remove_prefix(Son == std::string_view::npos ? AMetin.size() : Son + 1);

    // The total line has a space after "cpu", so the digit test drops it.
    if (Satir.size() < 4 || Satir.substr(0, 3) != "cpu" || Satir[3] < '0' || Satir[3] > '9') continue;
    Satir.remove_prefix(3);
    size_t No = 0;
    auto [P, Hata] = std::from_chars(Satir.data(), Satir.data() + Satir.size(), No);
    if (Hata != std::errc() || P == Satir.data() + Satir.size() || *P != ' ') continue;
    Satir.remove_prefix(static_cast<size_t>(P - Satir.data()));

    // user nice system idle iowait irq softirq steal (later ones may be absent)
    uint64_t A[8] = {};
    int Adet = 0;
    bool Bozuk = false;
    while (Adet < 8) {
      while (!Satir.empty() && Satir.front() == ' ') Satir.remove_prefix(1);
      if (Satir.empty()) break;
      auto [Q, H] = std::from_chars(Satir.data(), Satir.data() + Satir.size(), A[Adet]);
      if (H != std::errc() || (Q != Satir.data() + Satir.size() && *Q != ' ')) {
        Bozuk = true;
        break;
      }
      Satir.remove_prefix(static_cast<size_t>(Q - Satir.data()));
      ++Adet;
    }
    // Four fields reach as far as idle; absent later ones stay 0 and add nothing to the sums. The
    // bound on No must hold before AKayitlar is indexed.
    if (Bozuk || Adet < 4 || No >= AKayitlar.size()) continue;

    const uint64_t Bos = Topla(A[3], A[4]);
    const uint64_t Kullanici = Topla(A[0], A[1]);
    // With system 10, idle 80, iowait 5 and the rest 0, Bos is 85 and Cekirdek 95.
    const uint64_t Cekirdek = Topla(Topla(Topla(A[2], A[5]), Topla(A[6], A[7])), Bos);
    AKayitlar[No] = {YuzNs(Bos, AClkTck), YuzNs(Cekirdek, AClkTck), YuzNs(Kullanici, AClkTck)};
    ++Yazilan;
  }
  return Yazilan;
}

uint64_t CatalSayisiCoz(std::string_view AMetin) {
  // The leading newline ties the match to the start of a line, so a "processes" line at the very
  // start of the text is not found.
  constexpr std::string_view Anahtar = "\nprocesses ";
  const size_t Yer = AMetin.find(Anahtar);
  if (Yer == std::string_view::npos) return 0;
  const char* Bas = AMetin.data() + Yer + Anahtar.size();
  uint64_t Sayi = 0;
  const auto [Son, Hata] = std::from_chars(Bas, AMetin.data() + AMetin.size(), Sayi);
  // A number followed by anything but a newline or the end of the text counts as absent.
  return Hata == std::errc() && (Son == AMetin.data() + AMetin.size() || *Son == '\n') ? Sayi : 0;
}

TIslemciOkuyucu::TIslemciOkuyucu(const std::string& AKok, std::shared_ptr<TCatalSayaci> ACatal)
    : FStat(AKok + "/proc/stat"), FCatal(std::move(ACatal)) {
  const long Tik = sysconf(_SC_CLK_TCK);
  if (Tik > 0) FTikHizi = static_cast<uint64_t>(Tik);
}

bool TIslemciOkuyucu::Oku(std::vector<TIslemciZamani>& AZamanlar) {
  // The number is taken before the file is read. If the read fails or holds no count, nothing is
  // reported for it, and Son() gives none until a later read tells its count.
  const uint64_t No = FCatal ? FCatal->Basla() : 0;
  if (!FStat.Oku(FMetin, 4u << 20)) return false;
  if (FCatal) {
    const uint64_t Catal = CatalSayisiCoz(FMetin);
    if (Catal != 0) FCatal->Bildir(No, Catal);
  }
  // A changed processor count drops the remembered times, and processors without a line then start
  // from zero.
  if (FSon.size() != AZamanlar.size()) FSon.assign(AZamanlar.size(), TIslemciZamani{});
  // Parsing goes into FSon, which still holds the earlier times of offline processors; AZamanlar
  // changes only on success.
  if (IslemciSatirlariniCoz(FMetin, FTikHizi, FSon) == 0) return false;
  AZamanlar = FSon;
  return true;
}
