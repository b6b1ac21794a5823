/*
 * Does the arithmetic behind charts over time: maps moments to columns and back, picks and labels
 * axis marks, decides when history is read again, and turns samples into areas and lines. A
 * TZamanOlcegi carries the time scale; HalkaOlcegi builds it for the live ring, AralikOlcegi for a
 * kept range, and ZamanX, SlotBul and ZamanIsaretleri share it, so curve, axis and pointer agree
 * on where a moment lies. AralikParcalari cuts a range into runs at its gaps and AralikIslemleri
 * orders them for drawing. Moments travel as UTC milliseconds, with the local offset passed beside
 * them. Nothing is kept between calls.
 */
#include "grafik_araligi.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr int64_t SaniyeMs = 1000;
constexpr int64_t DakikaMs = 60 * SaniyeMs;
constexpr int64_t SaatMs = 60 * DakikaMs;
constexpr int64_t GunMs = 24 * SaatMs;

// floor division: moments before 1970 stay on their own day
int64_t TabanBol(int64_t A, int64_t B) {
  // C++ division truncates toward zero: -1 / GunMs is 0 with remainder -1, and the correction
  // makes it -1, the day before.
  int64_t Q = A / B;
  if ((A % B != 0) && ((A < 0) != (B < 0))) --Q;
  return Q;
}

// Writes the last two digits, so 107 gives "07"; AV must not be negative, or the characters fall
// below '0'.
void IkiHane(std::u16string& AHedef, int64_t AV) {
  AHedef += static_cast<char16_t>(u'0' + (AV / 10) % 10);
  AHedef += static_cast<char16_t>(u'0' + AV % 10);
}

// y of value AV at scale AOlcek, as the ring's points have it
int32_t DegerY(TDikdortgen AP, double AV, double AOlcek) {
  double F = AV / AOlcek;
  // Written as a negated test so that a NaN, such as 0 / 0 from a zero scale, lands on the bottom
  // row too.
  if (!(F >= 0)) F = 0;
  if (F > 1) F = 1;
  const int64_t Yukseklik = static_cast<int64_t>(AP.Alt) - AP.Ust;
  // With Ust 0 and Alt 102, F = 0 gives row 101, the last one inside, and F = 1 gives row 1, just
  // below the top row.
  return Daralt(AP.Alt - EnYakin(F * static_cast<double>(Yukseklik - 2)) - 1);
}

}  // namespace

std::u16string_view AralikAdi(TAralik A) {
  switch (A) {
    case TAralik::IkiDakika: return u"2 dk";
    case TAralik::BirSaat: return u"1 sa";
    case TAralik::BirGun: return u"24 sa";
    case TAralik::OtuzGun: return u"30 gün";
  }
  // Reached by a number cast to TAralik that matches no enumerator; AralikSuresiSn falls back to
  // the same range.
  return u"2 dk";
}

int64_t AralikSuresiSn(TAralik A) {
  switch (A) {
    case TAralik::IkiDakika: return 120;
    case TAralik::BirSaat: return 3600;
    case TAralik::BirGun: return 86400;
    case TAralik::OtuzGun: return 30 * 86400;
  }
  return 120;
}

// A width of 1200 asks for 600 points and 4000 or more for 2000; a zero width still gives 2.
int32_t AralikNoktaSayisi(int32_t AW) { return std::clamp(AW / 2, 2, 2000); }

bool AralikYenilenmeli(const TGecmisAraligi& AAralik, int64_t AOkunduMs, int64_t ASimdiMs) {
  if (AOkunduMs == 0 || AAralik.Noktalar.empty() || AAralik.Adim <= 0) return true;
  // A step of 30 s is read again after 30 s, a step of 6 min after one minute. A clock that reads
  // earlier than the last read also forces a read, otherwise the data would stay until the clock
  // caught up.
  return ASimdiMs - AOkunduMs >= std::min(AAralik.Adim, DakikaMs) || ASimdiMs < AOkunduMs;
}

// The period is held to at least 1 ms, since a zero or negative step would collapse or reverse the
// axis.
TZamanOlcegi HalkaOlcegi(int64_t ASonMs, int64_t ADonemMs) { return {ASonMs, std::max<int64_t>(ADonemMs, 1), 120}; }

TZamanOlcegi AralikOlcegi(const TGecmisAraligi& AAralik) {
  const auto Sayi = static_cast<int32_t>(std::min<size_t>(AAralik.Noktalar.size(), INT32_MAX));
  const int64_t Adim = std::max<int64_t>(AAralik.Adim, 1);
  if (Sayi == 0) return {AAralik.Bas, Adim, 1};
  return {AAralik.Noktalar.back().Zaman, Adim, Sayi};
}

// Measures back from the newest slot. In a plot from 0 to 120 with 120 slots a step is 119 / 119 =
// 1 pixel, so a moment ten steps before Son falls on 110.
int32_t ZamanX(const TZamanOlcegi& AO, TDikdortgen AP, int64_t AMs) {
  const double Genislik = static_cast<double>(static_cast<int64_t>(AP.Sag) - AP.Sol - 1);
  const double Aralik = static_cast<double>(std::max<int64_t>(AO.Adim, 1)) * std::max(AO.Sayi - 1, 1);
  const double Geri = static_cast<double>(AO.Son - AMs) * Genislik / Aralik;
  // EnYakin takes neither a NaN nor a value past 64 bits, so extreme distances are settled here:
  // far in the past goes to the far left, the rest to the far right.
  if (!(std::fabs(Geri) < 1e15)) return Geri > 0 ? INT32_MIN : INT32_MAX;
  return Daralt(AP.Sag - EnYakin(Geri));
}

// The inverse of ZamanX. AX may equal AP.Sag although that column is outside the rectangle,
// because the newest slot sits on it.
std::optional<int32_t> SlotBul(const TZamanOlcegi& AO, TDikdortgen AP, int32_t AX) {
  if (AX < AP.Sol || AX > AP.Sag || AO.Sayi < 1 || AP.Genislik() < 2) return std::nullopt;
  const double Geri =
      static_cast<double>(AP.Sag - AX) * std::max(AO.Sayi - 1, 1) / static_cast<double>(AP.Genislik() - 1);
  const int64_t Slot = AO.Sayi - 1 - EnYakin(Geri);
  // At AP.Sol the distance is one pixel more than slot 0 has, which can round to slot -1; the
  // clamp brings it back to 0.
  return static_cast<int32_t>(std::clamp<int64_t>(Slot, 0, AO.Sayi - 1));
}

int64_t YerelFarkMs(double AYerelGun, int64_t AUtcMs) {
  // 1970-01-01 is day 25569 of the local day count
  const double Yerel = (AYerelGun - 25569.0) * static_cast<double>(GunMs);
  const double Fark = Yerel - static_cast<double>(AUtcMs);
  // Beyond 14 h 15 min, or for a NaN, the two times do not describe the same moment and no offset
  // can be drawn from them.
  if (!(std::fabs(Fark) <= 14.0 * SaatMs + 15.0 * DakikaMs)) return 0;
  // Rounding to quarter hours absorbs the delay between the two clock readings: 3 h and 400 ms
  // becomes 3 h, while an offset of 5 h 45 min survives.
  return EnYakin(Fark / (15.0 * DakikaMs)) * 15 * DakikaMs;
}

int64_t UtcSimdiMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::u16string SaatMetni(int64_t AUtcMs, int64_t AYerelFark, bool ASaniyeli) {
  // The floor keeps the remainder in 0..GunMs - 1: a local time of -1000 ms gives 86399000, shown
  // as 23:59:59.
  const int64_t Gunde = AUtcMs + AYerelFark - TabanBol(AUtcMs + AYerelFark, GunMs) * GunMs;
  std::u16string M;
  IkiHane(M, Gunde / SaatMs);
  M += u':';
  IkiHane(M, (Gunde / DakikaMs) % 60);
  if (ASaniyeli) {
    M += u':';
    IkiHane(M, (Gunde / SaniyeMs) % 60);
  }
  return M;
}

std::u16string GunMetni(int64_t AUtcMs, int64_t AYerelFark) {
  // the civil date of a day count (days from 1970-01-01), proleptic Gregorian
  const int64_t Z = TabanBol(AUtcMs + AYerelFark, GunMs) + 719468;
  // Works in 400-year cycles of 146097 days, with years that begin in March so that the leap day
  // comes last. Day 0 of 1970 gives Z 719468, cycle 4, day 135080 of it, year 369 and day 306 of
  // that year.
  const int64_t Cag = TabanBol(Z, 146097);
  const int64_t GunCag = Z - Cag * 146097;
  const int64_t YilCag = (GunCag - GunCag / 1460 + GunCag / 36524 - GunCag / 146096) / 365;
  const int64_t GunYil = GunCag - (365 * YilCag + YilCag / 4 - YilCag / 100);
  // Months count from March as 0. Day 306 gives month 10, day 1, and the next lines turn month 10
  // into January: "01.01".
  const int64_t Ay5 = (5 * GunYil + 2) / 153;
  const int64_t Gun = GunYil - (153 * Ay5 + 2) / 5 + 1;
  const int64_t Ay = Ay5 < 10 ? Ay5 + 3 : Ay5 - 9;
  std::u16string M;
  IkiHane(M, Gun);
  M += u'.';
  IkiHane(M, Ay);
  return M;
}

std::vector<TZamanIsareti> ZamanIsaretleri(const TZamanOlcegi& AO, TDikdortgen AP, int64_t AYerelFark) {
  std::vector<TZamanIsareti> Isaretler;
  if (AP.Genislik() < 2) return Isaretler;
  // The moment of slot 0; 120 slots of one second reach back 119 s, and 119 / 30 = 3 selects the
  // 30 s step.
  const int64_t Sol = AO.Son - std::max<int64_t>(AO.Adim, 1) * std::max(AO.Sayi - 1, 0);
  // the finest step that leaves at most 8 marks: the 2-minute view spans
  // 120 refresh periods, which a long period makes far more than 2 minutes
  constexpr std::array<int64_t, 14> Adimlar{30 * SaniyeMs, DakikaMs,     2 * DakikaMs, 5 * DakikaMs, 10 * DakikaMs,
                                            15 * DakikaMs, 30 * DakikaMs, SaatMs,       3 * SaatMs,   6 * SaatMs,
                                            12 * SaatMs,   GunMs,         5 * GunMs,    10 * GunMs};
  // Stays in force when even ten-day steps are too many for the span.
  int64_t Adim = Adimlar.back();
  for (int64_t A : Adimlar)
    if ((AO.Son - Sol) / A <= 8) {
      Adim = A;
      break;
    }
  // the first whole local step at or after the plot's left edge
  int64_t T = (TabanBol(Sol + AYerelFark + Adim - 1, Adim)) * Adim - AYerelFark;
  // T is a UTC moment, but whole steps are counted in local time, so day marks fall on local
  // midnight. The limit of 64 rounds bounds the work for a huge span.
  for (int32_t Sinir = 0; T <= AO.Son && Sinir < 64; T += Adim, ++Sinir) {
    const int32_t X = ZamanX(AO, AP, T);
    // A mark exactly at Son maps to AP.Sag, which is outside the plot, and is left out.
    if (X < AP.Sol || X >= AP.Sag) continue;
    Isaretler.push_back({X, Adim >= GunMs ? GunMetni(T, AYerelFark) : SaatMetni(T, AYerelFark, Adim < DakikaMs)});
  }
  return Isaretler;
}

std::optional<TNokta> ZamanYazisiYeri(TDikdortgen AP, int32_t AX, int32_t AW, int32_t AH) {
  if (AW < 0 || AH < 0) return std::nullopt;
  const int64_t Sol = static_cast<int64_t>(AX) - AW / 2;
  const int64_t Ust = static_cast<int64_t>(AP.Alt) - 3 - AH;
  // For a 10-pixel text the plot needs 3 × 10 + 4 = 34 rows: with Ust 0 and Alt 34 the label's top
  // is 21, the lowest value accepted.
  if (Sol < static_cast<int64_t>(AP.Sol) + 2 || Sol + AW > static_cast<int64_t>(AP.Sag) - 2 ||
      Ust < static_cast<int64_t>(AP.Ust) + 1 + 2 * static_cast<int64_t>(AH))
    return std::nullopt;
  return TNokta{Daralt(Sol), Daralt(Ust)};
}

std::vector<TSeriParcasi> AralikParcalari(const TGecmisAraligi& AAralik, int32_t ASeri, TDikdortgen AP,
                                          double AOlcek) {
  std::vector<TSeriParcasi> Parcalar;
  // A negative ASeri is how callers say that there is no such series.
  if (ASeri < 0 || AP.Genislik() < 2) return Parcalar;
  const TZamanOlcegi O = AralikOlcegi(AAralik);
  std::vector<TNokta> Orta, Ust, Alt;
  // Ends the current run and empties the three lists, which grow together and stay equally long.
  // With no open run it does nothing, so gaps in a row add no empty pieces.
  auto Kapat = [&] {
    if (Orta.empty()) return;
    if (Orta.size() == 1) {
      // one point between gaps: a one-pixel dash, since a line leaves out
      // its end point
      Orta.push_back({Orta[0].X + 1, Orta[0].Y});
      Ust.push_back({Ust[0].X + 1, Ust[0].Y});
      Alt.push_back({Alt[0].X + 1, Alt[0].Y});
    }
    TSeriParcasi P;
    P.Ortalama = std::move(Orta);
    P.Bant = std::move(Ust);
    // Maxima forward and minima backward make one closed outline; AralikIslemleri relies on the
    // two halves being equal.
    P.Bant.insert(P.Bant.end(), Alt.rbegin(), Alt.rend());
    Parcalar.push_back(std::move(P));
    Orta.clear();
    Ust.clear();
    Alt.clear();
  };
  for (const TAralikNoktasi& N : AAralik.Noktalar) {
    if (!N.Var || static_cast<size_t>(ASeri) >= N.Degerler.size()) {
      Kapat();
      continue;
    }
    const TUcDeger& D = N.Degerler[static_cast<size_t>(ASeri)];
    const int32_t X = ZamanX(O, AP, N.Zaman);
    Orta.push_back({X, DegerY(AP, D.Ortalama, AOlcek)});
    Ust.push_back({X, DegerY(AP, D.EnCok, AOlcek)});
    Alt.push_back({X, DegerY(AP, D.EnAz, AOlcek)});
  }
  // The last run has no gap after it to close it.
  Kapat();
  return Parcalar;
}

double AralikEnBuyuk(const TGecmisAraligi& AAralik, int32_t ASeri) {
  double E = 0;
  if (ASeri < 0) return E;
  for (const TAralikNoktasi& N : AAralik.Noktalar)
    if (N.Var && static_cast<size_t>(ASeri) < N.Degerler.size()) {
      // Takes the maxima, not the averages, so the whole band fits below the scale.
      const double V = N.Degerler[static_cast<size_t>(ASeri)].EnCok;
      if (V > E) E = V;  // a NaN is never chosen
    }
  return E;
}

std::vector<TCizimIslemi> HalkaIslemleri(const TGecmis& AAna, TRenk AAnaRenk, const TGecmis* AIkinci,
                                         TRenk AIkinciRenk, TDikdortgen AP, double AOlcek, TRenk AZemin) {
  std::vector<TCizimIslemi> I;
  std::vector<TNokta> Ana = SeriNoktalari(AAna, AP, AOlcek);
  // SeriNoktalari gives either nothing or at least two samples plus the two closing points, hence
  // 4.
  if (Ana.size() >= 4) {
    // The points are copied here because the same list is shortened and moved into the line below.
    I.push_back({TCizimIslemi::Alan, AlanRengi(AAnaRenk, AZemin), Ana});
    // the line is the points without the two that close the area
    Ana.resize(Ana.size() - 2);
    I.push_back({TCizimIslemi::Cizgi, AAnaRenk, std::move(Ana)});
  }
  if (AIkinci) {
    std::vector<TNokta> Ikinci = SeriNoktalari(*AIkinci, AP, AOlcek);
    if (Ikinci.size() >= 4) {
      Ikinci.resize(Ikinci.size() - 2);
      I.push_back({TCizimIslemi::Cizgi, AIkinciRenk, std::move(Ikinci)});
    }
  }
  return I;
}

std::vector<TCizimIslemi> AralikIslemleri(const TGecmisAraligi& AAralik, int32_t AAnaSeri, TRenk AAnaRenk,
                                          int32_t AIkinciSeri, TRenk AIkinciRenk, TDikdortgen AP, double AOlcek,
                                          TRenk AZemin) {
  std::vector<TCizimIslemi> I;
  const std::vector<TSeriParcasi> Ana = AralikParcalari(AAralik, AAnaSeri, AP, AOlcek);
  const std::vector<TSeriParcasi> Ikinci = AralikParcalari(AAralik, AIkinciSeri, AP, AOlcek);
  for (const TSeriParcasi& P : Ana) I.push_back({TCizimIslemi::Alan, AlanRengi(AAnaRenk, AZemin), P.Bant});
  // the second band as its two edges, so the first stays readable below it
  const TRenk Kenar = RenkKaristir(AIkinciRenk, AZemin, 60);
  for (const TSeriParcasi& P : Ikinci) {
    // Three points give a band of six: the first three are the upper edge, the last three the
    // lower one.
    const size_t Yari = P.Bant.size() / 2;
    I.push_back({TCizimIslemi::Cizgi, Kenar, {P.Bant.begin(), P.Bant.begin() + static_cast<std::ptrdiff_t>(Yari)}});
    I.push_back({TCizimIslemi::Cizgi, Kenar, {P.Bant.begin() + static_cast<std::ptrdiff_t>(Yari), P.Bant.end()}});
  }
  // Average lines come last so that no band covers them.
  for (const TSeriParcasi& P : Ana) I.push_back({TCizimIslemi::Cizgi, AAnaRenk, P.Ortalama});
  for (const TSeriParcasi& P : Ikinci) I.push_back({TCizimIslemi::Cizgi, AIkinciRenk, P.Ortalama});
  return I;
}

std::optional<TNokta> OrtaYazisiYeri(TDikdortgen AP, int32_t AW, int32_t AH) {
  if (AW < 0 || AH < 0 || static_cast<int64_t>(AW) + 2 > AP.Genislik() || static_cast<int64_t>(AH) + 2 > AP.Yukseklik())
    return std::nullopt;
  return TNokta{AP.Sol + (AP.Genislik() - AW) / 2, AP.Ust + (AP.Yukseklik() - AH) / 2};
}

TDikdortgen OkumaKutusu(TNokta AImlec, int32_t AGenislik, int32_t AYukseklik, int32_t AW, int32_t AH) {
  const int64_t W = std::max(AGenislik, 0);
  const int64_t H = std::max(AYukseklik, 0);
  int64_t X = static_cast<int64_t>(AImlec.X) + OkumaBosluk;
  // Near the right edge the box flips to the pointer's other side: pointer 790, box 100, surface
  // 800 gives 678. Vertically it is pushed up instead. A box larger than the surface starts at 0
  // and runs past the far edge.
  if (X + W > AW) X = static_cast<int64_t>(AImlec.X) - OkumaBosluk - W;
  X = std::max<int64_t>(X, 0);
  int64_t Y = static_cast<int64_t>(AImlec.Y) + OkumaBosluk;
  if (Y + H > AH) Y = AH - H;
  Y = std::max<int64_t>(Y, 0);
  return {Daralt(X), Daralt(Y), Daralt(X + W), Daralt(Y + H)};
}

// Two passes, so a minute holding ABas wins over a later one wherever it stands in the list. The
// result points into AAralik and lasts only as long as its list is unchanged.
const TDakikaSurecleri* DakikaBul(const TGecmisAraligi& AAralik, int64_t ABas, int64_t ASon) {
  for (const TDakikaSurecleri& D : AAralik.Surecler)
    if (D.Zaman <= ABas && ABas - D.Zaman < DakikaMs) return &D;
  for (const TDakikaSurecleri& D : AAralik.Surecler)
    if (D.Zaman >= ABas && D.Zaman < ASon) return &D;
  return nullptr;
}
