/*
 * Computes the geometry, colours and scales of the charts without drawing anything.
 * GrafikYerlesimi divides the surface into panels, CizimAlani takes the caption strip off a panel,
 * and IzgaraCizgileri and SeriNoktalari place grid lines and samples inside a given rectangle.
 * GrafikEnAzBoyutu searches for the smallest usable surface by running the same layout, so a
 * change to the layout carries over to the minimum size. The functions keep no state between
 * calls, and coordinates are mostly worked out in 64 bits and narrowed by Daralt at the end.
 */
#include "grafik.h"

#include <algorithm>
#include <cmath>

#include "u_sistem_olcum/bicim.h"

// nearest integer, ties to the even neighbour, without depending on the
// floating-point environment's rounding mode
int64_t EnYakin(double AV) {
  double Taban = std::floor(AV);
  const double Kalan = AV - Taban;
  // 2.5 stays at 2 and 3.5 goes to 4. Since floor rounds downward, negative values work the same
  // way: -2.5 gives -2. The value must be finite and fit in 64 bits for the cast below.
  if (Kalan > 0.5 || (Kalan == 0.5 && std::fmod(Taban, 2.0) != 0)) Taban += 1;
  return static_cast<int64_t>(Taban);
}

// Saturates at the int32_t limits instead of wrapping, so an extreme surface size cannot flip a
// coordinate's sign.
int32_t Daralt(int64_t AV) {
  return static_cast<int32_t>(std::clamp<int64_t>(AV, INT32_MIN, INT32_MAX));
}

TRenk IslemciRengi(int32_t AIslemci) {
  // The second remainder brings negative numbers into 0..7 as well: -1 gives 7, and 9 gives 1.
  const int32_t K = ((AIslemci % 8) + 8) % 8;
  return IslemciRenkleri[static_cast<size_t>(K)];
}

// 0 gives A and 100 gives B; percentages outside that range are clamped. The division truncates,
// so 0 and 255 at 50 give 127.
TRenk RenkKaristir(TRenk A, TRenk B, int32_t AYuzde) {
  const int32_t P = std::clamp(AYuzde, 0, 100);
  auto Kanal = [P](uint8_t X, uint8_t Y) {
    return static_cast<uint8_t>((X * (100 - P) + Y * P) / 100);
  };
  return {Kanal(A.R, B.R), Kanal(A.G, B.G), Kanal(A.B, B.B)};
}

TGrafikTemasi GrafikTemasi(TRenk AZemin, TRenk AYazi) {
  // steps in thousandths, from the text toward the background: black on
  // white gives (31, 31, 31), (112, 112, 112) and (230, 230, 230)
  auto Ara = [&](int32_t ABinde) {
    auto Kanal = [ABinde](uint8_t AY, uint8_t AZ) {
      return static_cast<uint8_t>((AY * (1000 - ABinde) + AZ * ABinde) / 1000);
    };
    return TRenk{Kanal(AYazi.R, AZemin.R), Kanal(AYazi.G, AZemin.G), Kanal(AYazi.B, AZemin.B)};
  };
  return {AZemin, Ara(122), Ara(440), Ara(902)};
}

TIzgara IslemciIzgarasi(int32_t AN) {
  if (AN < 1) return {1, 1};
  // Aims at about two and a half times as many columns as rows. Eight processors give
  // ceil(sqrt(20)) = 5 columns and 2 rows; a single one would give 2 columns, which the clamp
  // reduces to 1.
  const double Kok = std::ceil(std::sqrt(static_cast<double>(AN) * 2.5));
  const int32_t Sutun = static_cast<int32_t>(std::clamp(Kok, 1.0, static_cast<double>(AN)));
  const int32_t Satir = static_cast<int32_t>(std::ceil(static_cast<double>(AN) / Sutun));
  return {Sutun, Satir};
}

TGrafikYerlesim GrafikYerlesimi(int32_t AW, int32_t AH, int32_t AIslemciSayisi) {
  // 64-bit intermediate values: a surface of any int size stays defined
  const int64_t M = GrafikKenar;
  const int64_t W = AW;
  const int64_t H = AH;
  TGrafikYerlesim Y;
  // With 500 pixels left after three margins, the top row gets 180 and the processor band 190. The
  // bottom row runs on to H - M and so absorbs the rounding.
  const int64_t A = ((H - 3 * M) * 36) / 100;
  const int64_t B = ((H - 3 * M) * 38) / 100;
  Y.UstSatir = Daralt(A);
  Y.IslemciBandi = Daralt(B);
  Y.Cpu = {Daralt(M), Daralt(M), Daralt(W / 2 - M / 2), Daralt(M + A)};
  Y.Bellek = {Daralt(W / 2 + M / 2), Daralt(M), Daralt(W - M), Daralt(M + A)};
  if (AIslemciSayisi > 0) {
    Y.Izgara = IslemciIzgarasi(AIslemciSayisi);
    const int64_t Sutun = Y.Izgara.Sutun;
    const int64_t Satir = Y.Izgara.Satir;
    // Cells are filled row by row. Both divisions round down, so leftover pixels stay at the right
    // and bottom of the band. On a very small surface the sizes can turn negative, which
    // GrafikEnAzBoyutu rules out through its minimums.
    const int64_t Cw = (W - (Sutun + 1) * M) / Sutun;
    const int64_t Ch = (B - (Satir - 1) * IslemciSatirAraligi) / Satir;
    Y.Islemciler.reserve(static_cast<size_t>(AIslemciSayisi));
    for (int64_t I = 0; I < AIslemciSayisi; ++I) {
      const int64_t X = M + (I % Sutun) * (Cw + M);
      const int64_t Ust = 2 * M + A + (I / Sutun) * (Ch + IslemciSatirAraligi);
      Y.Islemciler.push_back({Daralt(X), Daralt(Ust), Daralt(X + Cw), Daralt(Ust + Ch)});
    }
  }
  Y.Ag = {Daralt(M), Daralt(3 * M + A + B), Daralt(W / 2 - M / 2), Daralt(H - M)};
  Y.Disk = {Daralt(W / 2 + M / 2), Daralt(3 * M + A + B), Daralt(W - M), Daralt(H - M)};
  return Y;
}

namespace {
// the least value in 0..AUst for which ASigar holds (it holds for every
// larger value once it holds), or AUst
template <typename T>
int32_t EnAzDeger(int32_t AUst, T ASigar) {
  int32_t Alt = 0, Ust = AUst;
  while (Alt < Ust) {
    // Orta is always below Ust, so each step shrinks the range and AUst itself is never tested.
    // With AUst 8 and a condition that holds from 5, the probes are 4, 6 and 5, and the result is
    // 5.
    const int32_t Orta = Alt + (Ust - Alt) / 2;
    if (ASigar(Orta)) Ust = Orta;
    else Alt = Orta + 1;
  }
  return Alt;
}
constexpr int32_t EnBuyukYuzey = 1 << 16;
}  // namespace

TBoyut GrafikEnAzBoyutu(int32_t AIslemciSayisi, int32_t ABuyukSatir, int32_t ABuyukYazi, int32_t AKucukSatir,
                        int32_t AKucukYazi) {
  const auto Yerlesim = [&](int32_t AW, int32_t AH) { return GrafikYerlesimi(AW, AH, AIslemciSayisi); };
  TBoyut B;
  // Panel widths do not depend on the height, so the width can be settled first on the tallest
  // surface and then used in the search for the height.
  B.W = EnAzDeger(EnBuyukYuzey, [&](int32_t AW) {
    const TGrafikYerlesim Y = Yerlesim(AW, EnBuyukYuzey);
    for (const TDikdortgen& P : {Y.Cpu, Y.Bellek, Y.Ag, Y.Disk})
      if (P.Genislik() < ABuyukSatir) return false;
    for (const TDikdortgen& P : Y.Islemciler)
      if (P.Genislik() < AKucukSatir) return false;
    return true;
  });
  B.H = EnAzDeger(EnBuyukYuzey, [&](int32_t AH) {
    const TGrafikYerlesim Y = Yerlesim(B.W, AH);
    for (const TDikdortgen& P : {Y.Cpu, Y.Bellek, Y.Ag, Y.Disk})
      if (CizimAlani(P, ABuyukYazi, true).Yukseklik() < EnAzCizimYuksekligi) return false;
    for (const TDikdortgen& P : Y.Islemciler)
      if (CizimAlani(P, AKucukYazi, false).Yukseklik() < EnAzCizimYuksekligi) return false;
    return true;
  });
  return B;
}

TDikdortgen CizimAlani(TDikdortgen APanel, int32_t AYaziYuksekligi, bool ABuyuk) {
  // The caption takes the text height plus 4 or 2 pixels: top 10 with text 15 gives 29 for a large
  // panel. In a panel that is too low the result can lie below its bottom edge.
  const int64_t Ust = static_cast<int64_t>(APanel.Ust) + AYaziYuksekligi + (ABuyuk ? 4 : 2);
  return {APanel.Sol, Daralt(Ust), APanel.Sag, APanel.Alt};
}

std::array<int32_t, 3> IzgaraCizgileri(TDikdortgen AP) {
  std::array<int32_t, 3> Y{};
  // Multiplying before dividing keeps the lines even: a height of 10 gives offsets 2, 5 and 7, not
  // 2, 4 and 6.
  for (int32_t K = 1; K <= 3; ++K)
    Y[static_cast<size_t>(K - 1)] = Daralt(AP.Ust + (static_cast<int64_t>(AP.Yukseklik()) * K) / 4);
  return Y;
}

std::vector<TNokta> SeriNoktalari(const TGecmis& AGecmis, TDikdortgen AP, double AOlcek) {
  const int32_t N = std::clamp(AGecmis.Sayi, 0, GecmisBoyu);
  std::vector<TNokta> P;
  // A single sample makes no line, so the result is empty, without the two base points.
  if (N < 2) return P;
  P.reserve(static_cast<size_t>(N) + 2);
  const int64_t Genislik = static_cast<int64_t>(AP.Sag) - AP.Sol;
  const int64_t Yukseklik = static_cast<int64_t>(AP.Alt) - AP.Ust;
  for (int32_t I = 0; I < N; ++I) {
    const int64_t Adim = static_cast<int64_t>(N - 1 - I) * (Genislik - 1);
    // The step depends on GecmisBoyu, not on N, so a short history keeps its spacing and grows
    // from the right edge. The last sample sits at Sag; the first of a full history sits at Sol +
    // 1.
    const int64_t X = AP.Sag - EnYakin(static_cast<double>(Adim) / (GecmisBoyu - 1));
    double F = AGecmis.Al(I) / AOlcek;
    // a value above the scale sits on the top, a negative one, a NaN or a
    // zero scale's 0/0 on the bottom
    if (!(F >= 0)) F = 0;
    if (F > 1) F = 1;
    // F = 1 gives Ust + 1 and F = 0 gives Alt - 1, so the curve stays off the outermost rows.
    const int64_t Y = AP.Alt - EnYakin(F * static_cast<double>(Yukseklik - 2)) - 1;
    P.push_back({Daralt(X), Daralt(Y)});
  }
  const int32_t Taban = Daralt(static_cast<int64_t>(AP.Alt) - 1);
  // The last two points drop to the base line under the last and then the first sample, closing
  // the area for filling. The curve alone is the first N points.
  P.push_back({P[static_cast<size_t>(N) - 1].X, Taban});
  P.push_back({P[0].X, Taban});
  return P;
}

double AgOlcegi(const TGecmis& AGelen, const TGecmis& AGiden) {
  // Both series share one scale so that they can be compared. The floor of 1024 keeps tiny traffic
  // from filling the panel and prevents a division by zero in SeriNoktalari.
  return std::max({AGelen.EnBuyuk(), AGiden.EnBuyuk(), 1024.0});
}

double GcOlcegi(const TGecmis& AOku, const TGecmis& AYaz) {
  return std::max({AOku.EnBuyuk(), AYaz.EnBuyuk(), 65536.0});
}

std::u16string OlcekMetni(double AOlcek) { return HizMetni(AOlcek); }

std::optional<TNokta> OlcekYazisiYeri(TDikdortgen AP, int32_t AYaziGenislik, int32_t AYaziYuksekligi) {
  // the frame takes the outermost pixel on each side
  const int64_t Genislik = static_cast<int64_t>(OlcekYazisiSol) + AYaziGenislik + 1;
  const int64_t Yukseklik = static_cast<int64_t>(OlcekYazisiUst) + AYaziYuksekligi + 1;
  // An exact fit is accepted; one pixel more in either direction gives no position at all.
  if (AYaziGenislik < 0 || AYaziYuksekligi < 0 || Genislik > AP.Genislik() || Yukseklik > AP.Yukseklik())
    return std::nullopt;
  return TNokta{AP.Sol + OlcekYazisiSol, AP.Ust + OlcekYazisiUst};
}
