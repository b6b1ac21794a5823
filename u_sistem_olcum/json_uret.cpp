// The status document: one line of JSON written by TJsonYazici from the
// snapshot straight into one buffer, with no tree in between.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "json_yazici.h"
#include "olcer.h"
#include "surec_sirasi.h"

namespace {

constexpr size_t BaslangicBoyu = 16384;
constexpr size_t ListelenenSurec = 50;

// yyyy-mm-ddThh:nn:ss of a date-time counted in days since 1899-12-30, with
// ASaat between hour, minute and second
std::u16string_view ZamanMetni(double AZaman, char16_t ASaat, char16_t (&ATampon)[19]) {
  // years 1..9999 only; anything else (or NaN) is written as the epoch
  if (!(AZaman >= -693593.0 && AZaman < 2958466.0)) AZaman = 0;
  double Gun = std::floor(AZaman);
  // the time of day to the nearest millisecond, then whole seconds
  int64_t Ms = std::llround((AZaman - Gun) * 86400000.0);
  if (Ms >= 86400000) {
    Ms -= 86400000;
    Gun += 1;
  }
  const int64_t Saniye = Ms / 1000;
  // civil date from a day count (days since 1970-01-01)
  int64_t Z = static_cast<int64_t>(Gun) - 25569 + 719468;
  const int64_t Devir = (Z >= 0 ? Z : Z - 146096) / 146097;
  const int64_t GunDevir = Z - Devir * 146097;
  const int64_t YilDevir = (GunDevir - GunDevir / 1460 + GunDevir / 36524 - GunDevir / 146096) / 365;
  const int64_t GunYil = GunDevir - (365 * YilDevir + YilDevir / 4 - YilDevir / 100);
  const int64_t Ay0 = (5 * GunYil + 2) / 153;
  const unsigned GunAy = static_cast<unsigned>(GunYil - (153 * Ay0 + 2) / 5 + 1);
  const unsigned Ay = static_cast<unsigned>(Ay0 < 10 ? Ay0 + 3 : Ay0 - 9);
  const int64_t Yil = YilDevir + Devir * 400 + (Ay <= 2 ? 1 : 0);

  char16_t* K = ATampon;
  const auto IkiBasamak = [&K](unsigned ASayi) {
    *K++ = static_cast<char16_t>(u'0' + ASayi / 10 % 10);
    *K++ = static_cast<char16_t>(u'0' + ASayi % 10);
  };
  const unsigned Y = static_cast<unsigned>(std::llabs(Yil) % 10000);
  IkiBasamak(Y / 100);
  IkiBasamak(Y % 100);
  *K++ = u'-';
  IkiBasamak(Ay);
  *K++ = u'-';
  IkiBasamak(GunAy);
  *K++ = u'T';
  IkiBasamak(static_cast<unsigned>(Saniye / 3600));
  *K++ = ASaat;
  IkiBasamak(static_cast<unsigned>(Saniye % 3600 / 60));
  *K++ = ASaat;
  IkiBasamak(static_cast<unsigned>(Saniye % 60));
  return std::u16string_view(ATampon, static_cast<size_t>(K - ATampon));
}

// the time as a string value; the separator comes from the user's settings
// and is escaped as any string is
void ZamanYaz(TJsonYazici& AY, double AZaman, char16_t ASaat) {
  char16_t Tampon[19];
  AY.Metin(ZamanMetni(AZaman, ASaat, Tampon));
}

// Cpu values this close count as equal, then the larger working set comes first.
bool OnceGelir(const TSurecAnlik& L, const TSurecAnlik& R) {
  const double A = L.Cpu, B = R.Cpu;
  const double Tolerans = std::max(std::min(std::fabs(A), std::fabs(B)) * 1e-12, 1e-12);
  if (std::fabs(A - B) <= Tolerans) return L.CalismaKumesi > R.CalismaKumesi;
  return A > B;
}

// One item of "surecler". The keys after "ip" were added later, so readers of
// version 1 are unaffected; a figure the system does not give is null.
void SurecOgesiYaz(TJsonYazici& Y, const TSurecAnlik& S) {
  Y.NesneBas();
  Y.Anahtar("ad").Metin(S.Ad);
  Y.Anahtar("pid").Tamsayi(S.Pid);
  Y.Anahtar("cpu").Ondalik(S.Cpu, 1);
  Y.Anahtar("bellek").Tamsayi(S.CalismaKumesi);
  Y.Anahtar("ip").Tamsayi(S.IsParcacigi);
  Y.Anahtar("ust_pid").Tamsayi(S.UstPid);
  Y.Anahtar("kullanici");
  if (S.Sahip.empty()) Y.Bos();
  else Y.Metin(S.Sahip);
  Y.Anahtar("gc_okuma");
  if (S.GcVar) Y.Ondalik(S.GcOkuma, 0);
  else Y.Bos();
  Y.Anahtar("gc_yazma");
  if (S.GcVar) Y.Ondalik(S.GcYazma, 0);
  else Y.Bos();
  Y.NesneBit();
}

}  // namespace

// The near-equality above is not transitive, so the comparison is not a
// strict weak order and the library's sorts may step outside the range with
// it. A bottom-up merge sort only ever compares elements inside the runs it
// merges, whatever the comparison answers.
std::vector<const TSurecAnlik*> SiraliSurecler(const std::vector<TSurecAnlik>& ASurecler) {
  std::vector<const TSurecAnlik*> A(ASurecler.size());
  for (size_t I = 0; I < ASurecler.size(); ++I) A[I] = &ASurecler[I];
  std::vector<const TSurecAnlik*> B(A.size());
  const size_t N = A.size();
  for (size_t Genislik = 1; Genislik < N; Genislik *= 2) {
    for (size_t Bas = 0; Bas < N; Bas += 2 * Genislik) {
      const size_t Orta = std::min(Bas + Genislik, N), Son = std::min(Bas + 2 * Genislik, N);
      size_t I = Bas, J = Orta, K = Bas;
      while (I < Orta && J < Son) B[K++] = OnceGelir(*A[J], *A[I]) ? A[J++] : A[I++];
      while (I < Orta) B[K++] = A[I++];
      while (J < Son) B[K++] = A[J++];
    }
    A.swap(B);
  }
  return A;
}


std::string DurumBelgesi(const TSistemAnlik& A, char16_t ASaat) {
  std::string J;
  J.reserve(BaslangicBoyu);
  TJsonYazici Y(J);

  Y.NesneBas();
  Y.Anahtar("surum").Tamsayi(1);
  Y.Anahtar("zaman");
  ZamanYaz(Y, A.Zaman, ASaat);
  Y.Anahtar("bilgisayar").Metin(A.Bilgisayar);
  Y.Anahtar("isletim").Metin(A.Isletim);
  Y.Anahtar("calisma_ms").Tamsayi(A.Calisma);

  Y.Anahtar("islemci").NesneBas();
  Y.Anahtar("ad").Metin(A.IslemciAdi);
  Y.Anahtar("sayi").Isaretli(A.IslemciSayisi);
  Y.Anahtar("yuk").Ondalik(A.ToplamYuk, 1);
  Y.Anahtar("cekirdekler").DiziBas();
  for (const TIslemciAnlik& I : A.Islemciler) Y.Ondalik(I.Yuk, 1);
  Y.DiziBit().NesneBit();

  Y.Anahtar("bellek").NesneBas();
  Y.Anahtar("toplam").Tamsayi(A.BellekToplam);
  Y.Anahtar("bos").Tamsayi(A.BellekBos);
  Y.Anahtar("taahhut_toplam").Tamsayi(A.TaahhutToplam);
  Y.Anahtar("taahhut_bos").Tamsayi(A.TaahhutBos);
  Y.NesneBit();

  Y.Anahtar("gc").NesneBas();
  Y.Anahtar("okuma").Ondalik(A.GcOkumaHiz, 0);
  Y.Anahtar("yazma").Ondalik(A.GcYazmaHiz, 0);
  Y.Anahtar("okuma_islem").Ondalik(A.GcOkumaIslem, 0);
  Y.Anahtar("yazma_islem").Ondalik(A.GcYazmaIslem, 0);
  Y.NesneBit();

  Y.Anahtar("ag").NesneBas();
  Y.Anahtar("gelen").Ondalik(A.AgGelenHiz, 0);
  Y.Anahtar("giden").Ondalik(A.AgGidenHiz, 0);
  Y.Anahtar("bagdastiricilar").DiziBas();
  for (const TAgAnlik& G : A.Aglar) {
    Y.NesneBas();
    Y.Anahtar("ad").Metin(G.Ad);
    Y.Anahtar("ip").Metin(G.Ip);
    Y.Anahtar("hiz").Tamsayi(G.Hiz);
    Y.Anahtar("bagli").Mantiksal(G.Durum >= 4);
    Y.Anahtar("gelen").Ondalik(G.GelenHiz, 0);
    Y.Anahtar("giden").Ondalik(G.GidenHiz, 0);
    Y.NesneBit();
  }
  Y.DiziBit().NesneBit();

  Y.Anahtar("diskler").DiziBas();
  for (const TDiskAnlik& D : A.Diskler) {
    if (!D.Hazir) continue;
    Y.NesneBas();
    Y.Anahtar("kok").Metin(D.Kok);
    Y.Anahtar("etiket").Metin(D.Etiket);
    Y.Anahtar("fs").Metin(D.DosyaSistemi);
    Y.Anahtar("toplam").Tamsayi(D.Toplam);
    Y.Anahtar("bos").Tamsayi(D.Bos);
    // added after the original keys, so readers of version 1 are unaffected;
    // a system that cannot tell the all-free figure gives the user's
    Y.Anahtar("toplam_bos").Tamsayi(std::max(D.ToplamBos, D.Bos));
    Y.NesneBit();
  }
  Y.DiziBit();

  Y.Anahtar("surec_sayisi").Tamsayi(A.SurecSayisi);
  Y.Anahtar("is_parcacigi_sayisi").Tamsayi(A.IsParcacigiSayisi);
  Y.Anahtar("surecler").DiziBas();
  const std::vector<const TSurecAnlik*> Sirali = SiraliSurecler(A.Surecler);
  const size_t Adet = std::min(Sirali.size(), ListelenenSurec);
  for (size_t I = 0; I < Adet; ++I) SurecOgesiYaz(Y, *Sirali[I]);
  Y.DiziBit().NesneBit();
  return J;
}

std::string SurecBelgesi(const TSistemAnlik& A, char16_t ASaat) {
  std::string J;
  J.reserve(256 + A.Surecler.size() * 160);
  TJsonYazici Y(J);
  Y.NesneBas();
  Y.Anahtar("surum").Tamsayi(1);
  Y.Anahtar("calisma_ms").Tamsayi(A.Calisma);
  Y.Anahtar("zaman");
  ZamanYaz(Y, A.Zaman, ASaat);
  Y.Anahtar("surecler").DiziBas();
  for (const TSurecAnlik* S : SiraliSurecler(A.Surecler)) SurecOgesiYaz(Y, *S);
  Y.DiziBit().NesneBit();
  return J;
}
