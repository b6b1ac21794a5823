/*
 * Builds what the charts show from the sampler's snapshot and rings or from a kept range: panels,
 * legends, axis marks and the readout under the pointer. AralikVerisiniOku keeps the range data
 * fresh, GrafikGorunumu turns it into a view with its time scale and panels, and the other
 * functions read that view. Its Veri pointer is the switch: null means the two-minute ring,
 * otherwise a kept range, and drawing, marks and readout all branch on it. The view borrows the
 * range, so the caller must keep that data alive and unchanged while using the view.
 */
#include "grafik_panelleri.h"

#include <algorithm>
#include <cmath>

#include "u_sistem_ana/pencere_metinleri.h"
#include "u_sistem_olcum/bicim.h"
#include "u_sistem_olcum/olcer.h"

namespace {


std::u16string DegerMetni(bool AHiz, double AV) { return AHiz ? HizMetni(AV) : YuzdeMetni(AV); }

// "gelen 1 KB/sn" or "%37"
std::u16string AdliDeger(std::u16string_view AAd, bool AHiz, double AV) {
  std::u16string M(AAd);
  // A panel with a single series has no name, and its text must not start with a space.
  if (!M.empty()) M += u' ';
  return M + DegerMetni(AHiz, AV);
}

// "gelen 1 KB/sn  (0 B/sn – 3 KB/sn)": the average, then the span's extremes
std::u16string UcDegerMetni(std::u16string_view AAd, bool AHiz, const TUcDeger& AD) {
  std::u16string M = AdliDeger(AAd, AHiz, AD.Ortalama);
  M += u"  (";
  M += DegerMetni(AHiz, AD.EnAz);
  M += u" \u2013 ";
  M += DegerMetni(AHiz, AD.EnCok);
  M += u')';
  return M;
}

// Pay is read by the list it came from: a rate for the disk list, a percentage with one decimal
// otherwise.
std::u16string SurecSatiri(const TYogunSurec& AS, TSurecTuru ATur) {
  std::u16string M = u"PID " + OndalikMetni(static_cast<double>(AS.Pid), 0);
  M += u"  ";
  M += AS.Ad;
  M += u"  ";
  M += ATur == TSurecTuru::Disk ? HizMetni(AS.Pay) : u"%" + OndalikMetni(AS.Pay, 1);
  return M;
}

// the ring's sample in slot ASlot of 120, if it holds one there
std::optional<double> HalkaDegeri(const TGecmis& AG, int32_t ASlot) {
  // A ring that is not yet full is aligned to the right: with 30 of 120 samples, slots 0..89 are
  // empty and slot 90 holds sample 0.
  const int32_t N = std::clamp(AG.Sayi, 0, GecmisBoyu);
  const int32_t I = ASlot - (GecmisBoyu - N);
  if (I < 0 || I >= N) return std::nullopt;
  return AG.Al(I);
}

}  // namespace

TGrafikGorunumu GrafikGorunumu(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH, TAralik AAralik,
                               const TGecmisAraligi* AVeri, int64_t ADonemMs, int64_t AUtcSimdi) {
  TGrafikGorunumu G;
  // Without range data the view falls back to the two-minute one, whatever range was asked for.
  G.Aralik = AVeri ? AAralik : TAralik::IkiDakika;
  G.Veri = G.Aralik == TAralik::IkiDakika ? nullptr : AVeri;
  const TSistemAnlik& S = AOlcer.Anlik();
  G.YerelFark = YerelFarkMs(S.Zaman, AUtcSimdi);
  // the newest sample's moment: the snapshot's local time, or the clock
  // before there is one
  const double Yerel = (S.Zaman - 25569.0) * 86400000.0;
  // The snapshot's time counts only when it is set and within a day of the clock; otherwise the
  // newest sample is placed at the clock's time.
  const bool ZamanVar = S.Zaman > 0 && std::fabs(Yerel - static_cast<double>(G.YerelFark + AUtcSimdi)) < 86400000.0;
  // The snapshot carries local time while the scale wants UTC, so the offset is taken off again.
  const int64_t Son = ZamanVar ? static_cast<int64_t>(std::llround(Yerel)) - G.YerelFark : AUtcSimdi;
  G.Zaman = G.Veri ? AralikOlcegi(*G.Veri) : HalkaOlcegi(Son, ADonemMs);

  const TGrafikYerlesim Y = GrafikYerlesimi(AW, AH, S.IslemciSayisi);
  std::vector<TGrafikPaneli>& P = G.Paneller;
  P.reserve(Y.Islemciler.size() + 4);
  // Panels go in the order processor total, memory, single processors, network, disk. The last
  // fields tie a panel to the range data: the index of its first and second series (-1 for none),
  // their names, whether values are rates, and which process list the readout adds.
  P.push_back({Y.Cpu, AOlcer.GecmisCpu(), 100, Renkler::Islemci, std::u16string(CpuBasligi),
               YuzdeMetni(S.ToplamYuk), true, {}, {}, false, {}, SeriCpu, -1, {}, {}, false, TSurecTuru::Islemci});
  P.push_back({Y.Bellek, AOlcer.GecmisBellek(), 100, Renkler::Bellek, std::u16string(BellekBasligi),
               BellekDegerMetni(S.BellekToplam, S.BellekBos), true, {}, {}, false, {}, SeriBellek, -1, {}, {}, false,
               TSurecTuru::Yok});
  for (size_t I = 0; I < Y.Islemciler.size(); ++I) {
    const auto N = static_cast<int32_t>(I);
    // The layout and the load list are sized separately; a processor without an entry shows 0.
    const double Yuk = I < S.Islemciler.size() ? S.Islemciler[I].Yuk : 0.0;
    // The series of single processors follow the fixed ones, so processor N is found at SeriSayisi
    // + N.
    P.push_back({Y.Islemciler[I], AOlcer.GecmisIslemci(N), 100, IslemciRengi(N), IslemciBasligi(N), YuzdeMetni(Yuk),
                 false, {}, {}, false, {}, SeriSayisi + N, -1, {}, {}, false, TSurecTuru::Yok});
  }
  double AgOlcek = AgOlcegi(AOlcer.GecmisGelen(), AOlcer.GecmisGiden());
  double GcOlcek = GcOlcegi(AOlcer.GecmisGcOku(), AOlcer.GecmisGcYaz());
  // A range has its own peaks, so the ring's scale is replaced; the lower limits keep a nearly
  // idle chart from blowing up tiny traffic. Both series of a chart share one scale, and the scale
  // text is made from the same number.
  if (G.Veri) {
    AgOlcek = std::max({AralikEnBuyuk(*G.Veri, SeriGelen), AralikEnBuyuk(*G.Veri, SeriGiden), 1024.0});
    GcOlcek = std::max({AralikEnBuyuk(*G.Veri, SeriGcOku), AralikEnBuyuk(*G.Veri, SeriGcYaz), 65536.0});
  }
  P.push_back({Y.Ag, AOlcer.GecmisGelen(), AgOlcek, Renkler::AgGelen, std::u16string(AgBasligi),
               AgDegerMetni(S.AgGelenHiz, S.AgGidenHiz), true, AOlcer.GecmisGiden(), Renkler::AgGiden, true,
               OlcekMetni(AgOlcek), SeriGelen, SeriGiden, u"gelen", u"giden", true, TSurecTuru::Yok});
  P.push_back({Y.Disk, AOlcer.GecmisGcOku(), GcOlcek, Renkler::GcOku, std::u16string(GcBasligi),
               GcDegerMetni(S.GcOkumaHiz, S.GcYazmaHiz), true, AOlcer.GecmisGcYaz(), Renkler::GcYaz, true,
               OlcekMetni(GcOlcek), SeriGcOku, SeriGcYaz, u"okuma", u"yazma", true, TSurecTuru::Disk});
  return G;
}

std::vector<TGrafikPaneli> GrafikPanelleri(const TSistemOlcer& AOlcer, int32_t AW, int32_t AH) {
  // Period and clock are placeholders here: they affect the time scale and offset, which are
  // dropped with the rest of the view.
  return GrafikGorunumu(AOlcer, AW, AH, TAralik::IkiDakika, nullptr, 1000, 0).Paneller;
}

void AralikVerisiniOku(TAralik AAralik, TGecmisAraligi& AVeri, int64_t& AOkundu, const TSistemOlcer* AOlcer,
                       const std::function<TGecmisAraligi(int64_t, int32_t)>& AKaynak, int32_t AW, int64_t ASimdi,
                       bool AZorla) {
  // Clearing the read time along with the data makes the next kept range count as never read, so
  // it is fetched at once.
  if (!AOlcer || AAralik == TAralik::IkiDakika) {
    AVeri = {};
    AOkundu = 0;
    return;
  }
  // AVeri does not tell which range it was read for, so a caller that switches from one kept range
  // to another has to set AZorla to get the new one at once.
  if (!AZorla && !AralikYenilenmeli(AVeri, AOkundu, ASimdi)) return;
  AOkundu = ASimdi;
  const int64_t Sure = AralikSuresiSn(AAralik);
  const int32_t Nokta = AralikNoktaSayisi(AW);
  // A given AKaynak takes the place of the sampler's own history, though AOlcer must still be set
  // to get this far.
  AVeri = AKaynak ? AKaynak(Sure, Nokta) : AOlcer->AralikAl(Sure, Nokta);
}

std::vector<TCizimIslemi> PanelIslemleri(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP,
                                         TRenk AZemin) {
  // A missing second series is passed as -1 to the range functions and as a null pointer to the
  // ring functions.
  if (AG.Veri)
    return AralikIslemleri(*AG.Veri, APanel.AnaSeri, APanel.Renk, APanel.IkinciCiz ? APanel.IkinciSeri : -1,
                           APanel.IkinciRenk, AP, APanel.Olcek, AZemin);
  return HalkaIslemleri(APanel.Ana, APanel.Renk, APanel.IkinciCiz ? &APanel.Ikinci : nullptr, APanel.IkinciRenk, AP,
                        APanel.Olcek, AZemin);
}

std::vector<TZamanIsareti> PanelIsaretleri(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP) {
  if (!AG.Eksen || !APanel.Buyuk || GecmisYok(AG)) return {};
  return ZamanIsaretleri(AG.Zaman, AP, AG.YerelFark);
}

bool GecmisYok(const TGrafikGorunumu& AG) {
  if (!AG.Veri) return false;
  // True for an empty list as well, so no points and points without data are treated alike.
  return std::none_of(AG.Veri->Noktalar.begin(), AG.Veri->Noktalar.end(),
                      [](const TAralikNoktasi& N) { return N.Var; });
}

std::vector<TAciklamaParcasi> AciklamaParcalari(const TGrafikPaneli& APanel, TRenk ABaslikRengi) {
  // The value text is split at its first separator, and the three pieces joined give the text
  // back. Without a second series or a separator it stays one piece in the panel's colour.
  const size_t Yer = APanel.Deger.find(Ayirac);
  if (!APanel.IkinciCiz || APanel.IkinciAd.empty() || Yer == std::u16string::npos)
    return {{APanel.Deger, APanel.Renk, false}};
  return {{APanel.Deger.substr(0, Yer), APanel.Renk, true},
          {std::u16string(Ayirac), ABaslikRengi, false},
          {APanel.Deger.substr(Yer + Ayirac.size()), APanel.IkinciRenk, true}};
}

std::vector<TAciklamaYeri> AciklamaYerlesimi(const std::vector<TAciklamaParcasi>& AParcalar,
                                             const std::vector<int32_t>& AGenislikler, int32_t ASag, int32_t AUst,
                                             int32_t AYaziYuksekligi) {
  // Lays the pieces out from right to left, ending at ASag: with ASag 200 and a last width of 50
  // that text starts at 150, and whatever precedes it ends further left.
  std::vector<TAciklamaYeri> Yerler(AParcalar.size());
  int64_t X = ASag;
  const int64_t Orta = static_cast<int64_t>(AUst) + AYaziYuksekligi / 2;
  // Tests before decrementing, since an unsigned index cannot go below 0 to end the loop.
  for (size_t I = AParcalar.size(); I-- > 0;) {
    X -= I < AGenislikler.size() ? std::max(AGenislikler[I], 0) : 0;
    Yerler[I].MetinX = Daralt(X);
    if (AParcalar[I].Ornek) {
      // The sample stands left of its text with OrnekAraligi between them, two rows high around
      // the middle of the text line.
      X -= OrnekAraligi + OrnekGenisligi;
      Yerler[I].Ornek = TDikdortgen{Daralt(X), Daralt(Orta - 1), Daralt(X + OrnekGenisligi), Daralt(Orta + 1)};
    }
  }
  return Yerler;
}

std::optional<TOkuma> Okuma(const TGrafikGorunumu& AG, const TGrafikPaneli& APanel, TDikdortgen AP, TNokta AImlec) {
  if (!CizimAlaniVar(AP) || AImlec.Y < AP.Ust || AImlec.Y >= AP.Alt) return std::nullopt;
  const std::optional<int32_t> Slot = SlotBul(AG.Zaman, AP, AImlec.X);
  if (!Slot) return std::nullopt;
  // Turns the slot back into a moment: slot 100 of 120 at a 1000 ms step lies 19 s before Son.
  const int64_t Zaman = AG.Zaman.Son - static_cast<int64_t>(AG.Zaman.Sayi - 1 - *Slot) * AG.Zaman.Adim;
  TOkuma O;
  // The column is that of the slot, not of the pointer, so the marker snaps to a sample.
  O.X = ZamanX(AG.Zaman, AP, Zaman);
  if (!AG.Veri) {
    const std::optional<double> Ana = HalkaDegeri(APanel.Ana, *Slot);
    // An empty ring slot gives no readout at all, unlike a gap in a range, which still shows its
    // time and "veri yok".
    if (!Ana) return std::nullopt;
    O.Satirlar.push_back(SaatMetni(Zaman, AG.YerelFark, true));
    std::u16string Deger = AdliDeger(APanel.AnaAd, APanel.Hiz, *Ana);
    if (APanel.IkinciCiz)
      if (const std::optional<double> Ikinci = HalkaDegeri(APanel.Ikinci, *Slot)) {
        Deger += Ayirac;
        Deger += AdliDeger(APanel.IkinciAd, APanel.Hiz, *Ikinci);
      }
    O.Satirlar.push_back(std::move(Deger));
    return O;
  }
  // An empty range still has a scale of one slot, so slot 0 can exist without a point behind it.
  if (static_cast<size_t>(*Slot) >= AG.Veri->Noktalar.size()) return std::nullopt;
  const TAralikNoktasi& N = AG.Veri->Noktalar[static_cast<size_t>(*Slot)];
  std::u16string Saat = SaatMetni(N.Zaman, AG.YerelFark, false);
  // Over thirty days the hour alone would be ambiguous, so the date goes in front.
  O.Satirlar.push_back(AG.Aralik == TAralik::OtuzGun ? GunMetni(N.Zaman, AG.YerelFark) + u" " + Saat : Saat);
  // Yields null for a gap, a series index of -1 or a point with too few values, so the callers
  // below need one test.
  auto Olcu = [&N](int32_t ASeri) -> const TUcDeger* {
    if (!N.Var || ASeri < 0 || static_cast<size_t>(ASeri) >= N.Degerler.size()) return nullptr;
    return &N.Degerler[static_cast<size_t>(ASeri)];
  };
  const TUcDeger* Ana = Olcu(APanel.AnaSeri);
  if (!Ana) {
    O.Satirlar.push_back(u"veri yok");
    return O;
  }
  O.Satirlar.push_back(UcDegerMetni(APanel.AnaAd, APanel.Hiz, *Ana));
  if (APanel.IkinciCiz)
    if (const TUcDeger* Ikinci = Olcu(APanel.IkinciSeri))
      O.Satirlar.push_back(UcDegerMetni(APanel.IkinciAd, APanel.Hiz, *Ikinci));
  if (APanel.Surecler != TSurecTuru::Yok)
    if (const TDakikaSurecleri* D = DakikaBul(*AG.Veri, N.Zaman, N.Zaman + AG.Veri->Adim)) {
      // The list belongs to one minute, which may be shorter than the point's span; the heading
      // therefore names that minute's own time.
      const std::vector<TYogunSurec>& L = APanel.Surecler == TSurecTuru::Disk ? D->Disk : D->Islemci;
      if (!L.empty()) {
        O.Satirlar.push_back(u"En yoğun süreçler (" + SaatMetni(D->Zaman, AG.YerelFark, false) + u")");
        for (size_t I = 0; I < L.size() && I < 5; ++I) O.Satirlar.push_back(SurecSatiri(L[I], APanel.Surecler));
      }
    }
  return O;
}

// Meant to be called for one panel after another with the same AOkunan: a panel the pointer misses
// leaves it untouched, a hit replaces it. The caller has to start with it empty, or an old readout
// stays.
void OkumaTopla(std::optional<TOkunan>& AOkunan, const TGrafikGorunumu& AG, const TGrafikPaneli& APanel,
                TDikdortgen ACizim, std::optional<TNokta> AImlec) {
  if (!AImlec) return;
  if (std::optional<TOkuma> O = Okuma(AG, APanel, ACizim, *AImlec)) AOkunan = TOkunan{std::move(*O), ACizim};
}
