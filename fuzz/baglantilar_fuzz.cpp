// The listener's connections (TBaglantilar) over the fake socket layer: the
// input is a script of what clients and the clock do (connect, send in any
// chunks, shut or reset, stop and resume reading, time passing, the system
// running out of descriptors) between passes of the listener, with bytes that
// may arrive in the middle of a pass; then every client reads to its end. Whatever the script, the listener must:
// - never hold more connections than its places, nor use a handle it closed;
// - answer each connection with exactly IstegiYanitla of what it had read,
//   sent whole unless the connection was reset or timed out, and a head read
//   short of its blank line only once its client ended or a deadline passed;
// - drop without an answer only a connection whose bytes it had all read,
//   holding no whole head, and (unless its client ended) only after the
//   eviction time;
// - close a connection with unread bytes after its answer only at the end of
//   the drain;
// - end every connection, and accept every waiting client, in the end.
//
// Byte 0: the places (1 to 8). Then one operation per byte (its value modulo
// the count of operations), with its arguments in the bytes after it; a
// client argument is taken modulo the clients so far.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/sahte_soket.h"
#include "u_sistem_http/baglanti.h"

namespace {
using namespace std::chrono_literals;

constexpr size_t EN_COK_ISTEMCI = 256;
constexpr std::string_view HAZIR[] = {
    "GET /api/durum HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n",
    "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n",  // the 398-byte built-in page
    "OPTIONS /api/durum HTTP/1.1\r\nHost: localhost\r\nOrigin: https://a.example\r\n\r\n",
    "GET /api/durum?",  // the start of a long query
};

enum TIslem : uint8_t {
  BAGLAN, HAZIR_GONDER, BAYT_GONDER, DOLGU_GONDER, BITIR, SIFIRLA, PENCERE, PARCA,
  SAAT, TUR, KABUL_HATASI, YIGIN, HEPSINE_GONDER, YOLDA_GONDER, ISLEM_SAYISI
};

class TOkuyucu {
 public:
  TOkuyucu(const uint8_t* AVeri, size_t ABoy) : FVeri(AVeri), FBoy(ABoy) {}
  bool Bitti() const { return FYer >= FBoy; }
  uint8_t Bayt() { return FYer < FBoy ? FVeri[FYer++] : 0; }
  std::string_view Baytlar(size_t AN) {
    const size_t N = std::min(AN, FBoy - std::min(FYer, FBoy));
    std::string_view S(reinterpret_cast<const char*>(FVeri + FYer), N);
    FYer += N;
    return S;
  }

 private:
  const uint8_t* FVeri;
  size_t FBoy, FYer = 0;
};

void Kontrol(bool AKosul, const char* ANeden) {
  if (AKosul) return;
  std::fprintf(stderr, "baglantilar: %s\n", ANeden);
  std::abort();
}

const TIstekOrtami& Ortam() {
  static const TIstekOrtami O = [] {
    TIstekOrtami Sonuc;
    Sonuc.FIzinli = KokenleriBol(u"https://a.example");
    Sonuc.FWebKlasoru = "/tarvelo-fuzz-yok/";  // no web folder: the built-in page
    Sonuc.FBelge = [] { return std::make_shared<const std::string>("{\"surum\":1}"); };
    Sonuc.FBag = "127.0.0.1";
    return Sonuc;
  }();
  return O;
}

bool BasligiTam(std::string_view AIstek) { return AIstek.find("\r\n\r\n") != std::string_view::npos; }

// What each connection went through, held against the rules above.
void Denetle(const sahte::TUc& U, const TBaglantiSinirlari& ASinir) {
  if (!U.FKabul) return;
  Kontrol(U.FOkunan <= U.FGelen.size(), "read more than was sent");
  Kontrol(!U.FKesildi || (U.FYanitBasladi && !U.FGondermeKapali), "reset a connection not in the middle of its answer");
  if (!U.FYanitBasladi) {
    if (!U.FKapali || U.FSondaKapandi || U.FKapanistaSifir) return;
    const std::string_view Okunan = std::string_view(U.FGelen).substr(0, U.FOkunan);
    Kontrol(U.FKapanistaOkunmamis == 0, "dropped with bytes it had not read");
    Kontrol(!BasligiTam(Okunan) && Okunan.size() < BASLIK_SINIRI, "dropped a whole head without an answer");
    Kontrol(U.FKapanistaBitirdi || U.FKapanisAni - U.FKabulAni >= ASinir.FKovma,
            "dropped before the eviction time");
    return;
  }
  const std::string_view Istek = std::string_view(U.FGelen).substr(0, U.FYanittaOkunan);
  Kontrol(!Istek.empty() && Istek.size() <= BASLIK_SINIRI, "answered nothing, or more than the head limit");
  const std::string Beklenen = IstegiYanitla(Istek, Ortam());
  Kontrol(Beklenen.compare(0, U.FGiden.size(), U.FGiden) == 0, "sent other bytes than the answer");
  Kontrol(!U.FGondermeKapali || U.FGiden == Beklenen, "shut sending before the whole answer");
  if (!BasligiTam(Istek) && Istek.size() < BASLIK_SINIRI && !U.FYanittaBitirdi)
    Kontrol(U.FYanitAni >= std::min(U.FYanittaSonAlim + ASinir.FSessizlik, U.FKabulAni + ASinir.FBaslik),
            "answered a head still on its way");
  if (U.FKapali && !U.FSondaKapandi && U.FGondermeKapali && U.FKapanistaOkunmamis > 0 && !U.FKapanistaBitirdi &&
      !U.FKapanistaSifir && U.FOkunan - U.FYanittaOkunan <= BOSALTMA_SINIRI)
    Kontrol(U.FKapanisAni >= std::min(U.FGondermeKapanisAni + ASinir.FBosaltma, U.FKabulAni + ASinir.FBaglanti),
            "closed with unread bytes before the drain ended");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy) {
  TOkuyucu G(AVeri, ABoy);
  TBaglantiSinirlari Sinir;
  Sinir.FEnCok = 1 + G.Bayt() % 8;
  sahte::Sifirla(Sinir.FEnCok);
  sahte::TSistem& S = sahte::Sistem();
  {
    TBaglantilar Baglantilar(Ortam(), Sinir, &sahte::Saat);
    const auto Istemci = [&]() -> sahte::TUc* {
      const uint8_t K = G.Bayt();
      return S.FUclar.empty() ? nullptr : &S.FUclar[K % S.FUclar.size()];
    };
    while (!G.Bitti()) {
      const uint8_t Islem = G.Bayt() % ISLEM_SAYISI;
      if (Islem == BAGLAN || Islem == YIGIN) {
        const size_t Sayi = Islem == BAGLAN ? 1 : size_t{G.Bayt()} % 32;
        for (size_t I = 0; I < Sayi && S.FUclar.size() < EN_COK_ISTEMCI; ++I) {
          const size_t Yeni = sahte::Baglan();
          if (Islem == YIGIN) S.FUclar[Yeni].FGelen += HAZIR[0];
        }
        continue;
      }
      if (Islem == SAAT) {
        S.FSimdi += G.Bayt() * 20ms;
        continue;
      }
      if (Islem == TUR) {
        Baglantilar.Tur(sahte::DINLEYICI, G.Bayt() * 4);
        Kontrol(Baglantilar.AcikSayisi() == S.FAcik && S.FAcik <= Sinir.FEnCok, "the count of open connections");
        continue;
      }
      if (Islem == KABUL_HATASI) {
        S.FKabulHatasi = true;
        continue;
      }
      if (Islem == HEPSINE_GONDER) {
        for (sahte::TUc& U : S.FUclar) U.FGelen += HAZIR[0];
        continue;
      }
      sahte::TUc* U = Istemci();
      switch (Islem) {
        case HAZIR_GONDER: {
          const std::string_view Hazir = HAZIR[G.Bayt() % std::size(HAZIR)];
          if (U) U->FGelen += Hazir;
          break;
        }
        case BAYT_GONDER: {
          const std::string_view Baytlar = G.Baytlar(G.Bayt() % 64);
          if (U) U->FGelen += Baytlar;
          break;
        }
        case DOLGU_GONDER: {
          const size_t Boy = (G.Bayt() + size_t{1}) * 128;
          if (U) U->FGelen.append(Boy, 'a');
          break;
        }
        case BITIR:
          if (U) U->FBitirdi = true;
          break;
        case SIFIRLA:
          if (U) U->FSifirlandi = true;
          break;
        case PENCERE: {
          const uint8_t W = G.Bayt();
          if (U) U->FPencere = W == 255 ? SIZE_MAX : W * size_t{8};
          break;
        }
        case YOLDA_GONDER: {
          // a request that arrives a few calls of the layer from now
          const uint8_t Kalan = G.Bayt();
          if (U && U->FYolda.empty()) {
            U->FYolda = HAZIR[0];
            U->FYoldaKalan = Kalan % 16;
          }
          break;
        }
        case PARCA: {
          const uint8_t P = G.Bayt();
          if (U) U->FParca = P;
          break;
        }
        default: break;
      }
    }

    // every client now reads whatever comes, and what is on its way arrives:
    // all must end
    for (sahte::TUc& U : S.FUclar) {
      U.FPencere = SIZE_MAX;
      U.FGelen += U.FYolda;
      U.FYolda.clear();
    }
    for (int Tur = 0; S.FAcik > 0 || !S.FKuyruk.empty(); ++Tur) {
      Kontrol(Tur < 100000, "connections that never end");
      Baglantilar.Tur(sahte::DINLEYICI, 500);
      Kontrol(Baglantilar.AcikSayisi() == S.FAcik && S.FAcik <= Sinir.FEnCok, "the count of open connections");
    }
    S.FSonda = true;
  }
  Kontrol(S.FAcik == 0, "a connection left open");
  for (const sahte::TUc& U : S.FUclar) Denetle(U, Sinir);
  return 0;
}
