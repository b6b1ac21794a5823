// What two threads share in the sampler: the published sample and its
// documents, which Olc replaces while the listener reads them. Under
// ThreadSanitizer (the CI's thread stage) this catches a read outside the
// lock or a document built twice at once.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "u_sistem_olcum/olcer.h"

TEST(OlcerKilidi, OkuyanHepBirBelgeninTamaminiAlir) {
  TSistemOlcer Olcer;
  std::atomic<bool> Bitti{false};
  std::atomic<int> Okunan{0};
  std::u16string Bozuk;
  std::thread Okuyucu([&] {
    while (!Bitti.load()) {
      const std::u16string Belge = Olcer.JsonAl();
      // the empty document before the first sample, then only whole ones
      if (Belge != u"{}" && (Belge.rfind(u"{\"surum\":1", 0) != 0 || Belge.back() != u'}')) Bozuk = Belge;
      // the process rows the sampler keeps for the process document
      const std::u16string Surecler = Olcer.SureclerJsonAl();
      if (Surecler != u"{}" && (Surecler.rfind(u"{\"surum\":1,\"calisma_ms\":", 0) != 0 || Surecler.back() != u'}'))
        Bozuk = Surecler;
      Okunan.fetch_add(1);
    }
  });
  for (int I = 0; I < 4; ++I) Olcer.Olc();
  // the reader has had a turn after the last swap as well
  const int Simdi = Okunan.load();
  while (Okunan.load() < Simdi + 2) std::this_thread::yield();
  Bitti.store(true);
  Okuyucu.join();
  EXPECT_EQ(Bozuk, u"");
  EXPECT_NE(Olcer.JsonAl(), u"{}");

  // between samples both documents come from the same one
  const auto Calisma = [](const std::u16string& ABelge) {
    const size_t Bas = ABelge.find(u"\"calisma_ms\":");
    return Bas == std::u16string::npos ? std::u16string() : ABelge.substr(Bas, ABelge.find_first_of(u",}", Bas) - Bas);
  };
  EXPECT_NE(Calisma(Olcer.JsonAl()), u"");
  EXPECT_EQ(Calisma(Olcer.JsonAl()), Calisma(Olcer.SureclerJsonAl()));
}

namespace {

// The sample a document comes from: the sampler below is told that sample K
// runs at K seconds of uptime, which every document carries.
int64_t OrnekNo(const std::string& ABelge) {
  for (const char* Anahtar : {"\"calisma_ms\":", "\ntarvelo_uptime_seconds "}) {
    const size_t Bas = ABelge.find(Anahtar);
    if (Bas == std::string::npos) continue;
    const double Deger = std::strtod(ABelge.c_str() + Bas + std::strlen(Anahtar), nullptr);
    return std::llround(Anahtar[0] == '"' ? Deger / 1000 : Deger);
  }
  return -1;
}

// A machine that only tells the time: Olc's work is then the publishing alone.
struct TSaatliMakine {
  std::atomic<int64_t> Ornek{0};  // the sample being taken
  TSistemIslevleri Tablo;
  TSaatliMakine() {
    Tablo.Tik = [this] { return static_cast<uint64_t>(Ornek.load()) * 1000; };
  }
};

using TYol = TSistemOlcer::TBelge (TSistemOlcer::*)() const;
constexpr TYol YOLLAR[] = {&TSistemOlcer::DurumBelgesiAl, &TSistemOlcer::GecmisBelgesiAl,
                           &TSistemOlcer::SurecBelgesiAl, &TSistemOlcer::MetrikBelgesiAl};

}  // namespace

// The documents are built when first asked for and then kept for the rest of
// the sample: a route asked after a sample is that sample's, never the one
// kept from before, even when the route was skipped for some samples; within
// a sample every caller shares one buffer, and a buffer handed out stays
// whole after the next sample.
TEST(OlcerKilidi, BelgeIstendigiOrnegindir) {
  TSaatliMakine M;
  TSistemOlcer Olcer(M.Tablo);
  EXPECT_EQ(*Olcer.DurumBelgesiAl(), "{}");
  EXPECT_EQ(*Olcer.MetrikBelgesiAl(), "");
  // each route's buffer of the last sample it was asked at, and its text then
  std::vector<std::pair<TSistemOlcer::TBelge, std::string>> Onceki(std::size(YOLLAR));
  // a snapshot held from sample 2 on, while later ones are copied into the freed ones
  std::shared_ptr<const TOrnek> Tutulan;
  for (int64_t K = 1; K <= 6; ++K) {
    M.Ornek = K;
    Olcer.Olc();
    if (K == 2) Tutulan = Olcer.OrnekAl();
    EXPECT_EQ(Olcer.OrnekAl()->Anlik.Calisma, static_cast<uint64_t>(K) * 1000);
    for (size_t Y = 0; Y < std::size(YOLLAR); ++Y) {
      if ((K + static_cast<int64_t>(Y)) % 3 == 0) continue;  // this route is not asked for at this sample
      const TSistemOlcer::TBelge Ilk = (Olcer.*YOLLAR[Y])();
      EXPECT_EQ(OrnekNo(*Ilk), K) << "route " << Y << ", sample " << K;
      EXPECT_EQ((Olcer.*YOLLAR[Y])().get(), Ilk.get()) << "route " << Y << ", sample " << K;
      if (Onceki[Y].first) {
        EXPECT_EQ(*Onceki[Y].first, Onceki[Y].second) << "a buffer handed out changed";
      }
      Onceki[Y] = {Ilk, *Ilk};
    }
  }
  EXPECT_EQ(Tutulan->Anlik.Calisma, 2000u) << "a snapshot still held was reused";
  // a new /metrics process count is a new text of the same sample
  const TSistemOlcer::TBelge Metrik = Olcer.MetrikBelgesiAl();
  const TSistemOlcer::TBelge Durum = Olcer.DurumBelgesiAl();
  Olcer.MetrikSurecAyarla(5);
  EXPECT_NE(Olcer.MetrikBelgesiAl().get(), Metrik.get());
  EXPECT_EQ(OrnekNo(*Olcer.MetrikBelgesiAl()), 6);
  EXPECT_EQ(*Olcer.DurumBelgesiAl(), *Durum);
  EXPECT_EQ(Olcer.OrnekAl()->Anlik.Calisma, 6000u);
}

// While samples come in, a reader asking for every route in turn never gets
// a document older than the sample that was latest when it asked, nor one
// newer than the sample being taken.
TEST(OlcerKilidi, YollarEnCokBirOrnekGeride) {
  TSaatliMakine M;
  TSistemOlcer Olcer(M.Tablo);
  std::atomic<int64_t> Biten{0};  // the last sample Olc has returned from
  std::atomic<bool> Dur{false};
  std::atomic<int> Tur{0};
  std::atomic<bool> HataVar{false};
  std::string Hata;  // the reader's, read after it ended
  std::thread Okuyucu([&] {
    while (!Dur.load() && !HataVar.load()) {
      for (size_t Y = 0; Y < std::size(YOLLAR); ++Y) {
        const int64_t Once = Biten.load();
        const TSistemOlcer::TBelge Belge = (Olcer.*YOLLAR[Y])();
        const int64_t Sonra = M.Ornek.load();
        const int64_t No = Once == 0 && OrnekNo(*Belge) == -1 ? 0 : OrnekNo(*Belge);
        if ((No < Once || No > Sonra) && !HataVar.load()) {
          Hata = "route " + std::to_string(Y) + " gave sample " + std::to_string(No) + " between " +
                 std::to_string(Once) + " and " + std::to_string(Sonra);
          HataVar = true;
        }
      }
      Tur.fetch_add(1);
    }
  });
  for (int64_t K = 1; K <= 200 && !HataVar.load(); ++K) {
    M.Ornek = K;
    Olcer.Olc();
    Biten = K;
    // the reader has had a turn at this sample
    const int Simdi = Tur.load();
    while (Tur.load() < Simdi + 1 && !HataVar.load()) std::this_thread::yield();
  }
  Dur = true;
  Okuyucu.join();
  EXPECT_EQ(Hata, "");
}
