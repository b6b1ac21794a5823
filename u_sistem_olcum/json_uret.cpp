// The status document: one line of JSON assembled piece by piece from the
// snapshot into one buffer, with no tree in between.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "bicim.h"
#include "olcer.h"
#include "surec_sirasi.h"

namespace {

constexpr size_t BaslangicBoyu = 16384;
constexpr size_t ListelenenSurec = 50;

void Ekle(std::u16string& AMetin, std::string_view AAscii) { AMetin.append(AAscii.begin(), AAscii.end()); }

void TamsayiEkle(std::u16string& AMetin, uint64_t ASayi) {
  char Tampon[24];
  const auto Son = std::to_chars(Tampon, Tampon + sizeof Tampon, ASayi).ptr;
  AMetin.append(Tampon, Son);
}

void IsaretliEkle(std::u16string& AMetin, int64_t ASayi) {
  char Tampon[24];
  const auto Son = std::to_chars(Tampon, Tampon + sizeof Tampon, ASayi).ptr;
  AMetin.append(Tampon, Son);
}

void MetinEkle(std::u16string& AMetin, std::u16string_view AHam) { AMetin += JsonKacis(AHam); }

void IkiBasamak(std::u16string& AMetin, unsigned ASayi) {
  AMetin += static_cast<char16_t>(u'0' + ASayi / 10 % 10);
  AMetin += static_cast<char16_t>(u'0' + ASayi % 10);
}

// yyyy-mm-ddThh:nn:ss of a date-time counted in days since 1899-12-30, with
// ASaat between hour, minute and second
void ZamanEkle(std::u16string& AMetin, double AZaman, char16_t ASaat) {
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

  // the separator comes from the user's settings and may need escaping
  const std::u16string Ayirac = JsonKacis(std::u16string_view(&ASaat, 1));
  const unsigned Y = static_cast<unsigned>(std::llabs(Yil) % 10000);
  IkiBasamak(AMetin, Y / 100);
  IkiBasamak(AMetin, Y % 100);
  AMetin += u'-';
  IkiBasamak(AMetin, Ay);
  AMetin += u'-';
  IkiBasamak(AMetin, GunAy);
  AMetin += u'T';
  IkiBasamak(AMetin, static_cast<unsigned>(Saniye / 3600));
  AMetin += Ayirac;
  IkiBasamak(AMetin, static_cast<unsigned>(Saniye % 3600 / 60));
  AMetin += Ayirac;
  IkiBasamak(AMetin, static_cast<unsigned>(Saniye % 60));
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
void SurecOgesiEkle(std::u16string& J, const TSurecAnlik& S) {
  Ekle(J, R"({"ad":")");
  MetinEkle(J, S.Ad);
  Ekle(J, R"(","pid":)");
  TamsayiEkle(J, S.Pid);
  Ekle(J, R"(,"cpu":)");
  J += JsonSayi(S.Cpu, 1);
  Ekle(J, R"(,"bellek":)");
  TamsayiEkle(J, S.CalismaKumesi);
  Ekle(J, R"(,"ip":)");
  TamsayiEkle(J, S.IsParcacigi);
  Ekle(J, R"(,"ust_pid":)");
  TamsayiEkle(J, S.UstPid);
  Ekle(J, R"(,"kullanici":)");
  if (S.Sahip.empty()) {
    Ekle(J, "null");
  } else {
    J += u'"';
    MetinEkle(J, S.Sahip);
    J += u'"';
  }
  Ekle(J, R"(,"gc_okuma":)");
  if (S.GcVar) J += JsonSayi(S.GcOkuma, 0);
  else Ekle(J, "null");
  Ekle(J, R"(,"gc_yazma":)");
  if (S.GcVar) J += JsonSayi(S.GcYazma, 0);
  else Ekle(J, "null");
  J += u'}';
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


std::u16string TSistemOlcer::JsonUret() const {
  const TSistemAnlik& A = FAnlik;
  std::u16string J;
  J.reserve(BaslangicBoyu);

  Ekle(J, R"({"surum":1,"zaman":")");
  ZamanEkle(J, A.Zaman, FSaatAyiraci);
  Ekle(J, R"(","bilgisayar":")");
  MetinEkle(J, A.Bilgisayar);
  Ekle(J, R"(","isletim":")");
  MetinEkle(J, A.Isletim);
  Ekle(J, R"(","calisma_ms":)");
  TamsayiEkle(J, A.Calisma);

  Ekle(J, R"(,"islemci":{"ad":")");
  MetinEkle(J, A.IslemciAdi);
  Ekle(J, R"(","sayi":)");
  IsaretliEkle(J, A.IslemciSayisi);
  Ekle(J, R"(,"yuk":)");
  J += JsonSayi(A.ToplamYuk, 1);
  Ekle(J, R"(,"cekirdekler":[)");
  for (size_t I = 0; I < A.Islemciler.size(); ++I) {
    if (I) J += u',';
    J += JsonSayi(A.Islemciler[I].Yuk, 1);
  }
  Ekle(J, "]}");

  Ekle(J, R"(,"bellek":{"toplam":)");
  TamsayiEkle(J, A.BellekToplam);
  Ekle(J, R"(,"bos":)");
  TamsayiEkle(J, A.BellekBos);
  Ekle(J, R"(,"taahhut_toplam":)");
  TamsayiEkle(J, A.TaahhutToplam);
  Ekle(J, R"(,"taahhut_bos":)");
  TamsayiEkle(J, A.TaahhutBos);
  J += u'}';

  Ekle(J, R"(,"gc":{"okuma":)");
  J += JsonSayi(A.GcOkumaHiz, 0);
  Ekle(J, R"(,"yazma":)");
  J += JsonSayi(A.GcYazmaHiz, 0);
  Ekle(J, R"(,"okuma_islem":)");
  J += JsonSayi(A.GcOkumaIslem, 0);
  Ekle(J, R"(,"yazma_islem":)");
  J += JsonSayi(A.GcYazmaIslem, 0);
  J += u'}';

  Ekle(J, R"(,"ag":{"gelen":)");
  J += JsonSayi(A.AgGelenHiz, 0);
  Ekle(J, R"(,"giden":)");
  J += JsonSayi(A.AgGidenHiz, 0);
  Ekle(J, R"(,"bagdastiricilar":[)");
  for (size_t I = 0; I < A.Aglar.size(); ++I) {
    const TAgAnlik& G = A.Aglar[I];
    if (I) J += u',';
    Ekle(J, R"({"ad":")");
    MetinEkle(J, G.Ad);
    Ekle(J, R"(","ip":")");
    MetinEkle(J, G.Ip);
    Ekle(J, R"(","hiz":)");
    TamsayiEkle(J, G.Hiz);
    Ekle(J, G.Durum >= 4 ? R"(,"bagli":true)" : R"(,"bagli":false)");
    Ekle(J, R"(,"gelen":)");
    J += JsonSayi(G.GelenHiz, 0);
    Ekle(J, R"(,"giden":)");
    J += JsonSayi(G.GidenHiz, 0);
    J += u'}';
  }
  Ekle(J, "]}");

  Ekle(J, R"(,"diskler":[)");
  bool Ilk = true;
  for (const TDiskAnlik& D : A.Diskler) {
    if (!D.Hazir) continue;
    if (!Ilk) J += u',';
    Ilk = false;
    Ekle(J, R"({"kok":")");
    MetinEkle(J, D.Kok);
    Ekle(J, R"(","etiket":")");
    MetinEkle(J, D.Etiket);
    Ekle(J, R"(","fs":")");
    MetinEkle(J, D.DosyaSistemi);
    Ekle(J, R"(","toplam":)");
    TamsayiEkle(J, D.Toplam);
    Ekle(J, R"(,"bos":)");
    TamsayiEkle(J, D.Bos);
    // added after the original keys, so readers of version 1 are unaffected;
    // a system that cannot tell the all-free figure gives the user's
    Ekle(J, R"(,"toplam_bos":)");
    TamsayiEkle(J, std::max(D.ToplamBos, D.Bos));
    J += u'}';
  }
  J += u']';

  Ekle(J, R"(,"surec_sayisi":)");
  TamsayiEkle(J, A.SurecSayisi);
  Ekle(J, R"(,"is_parcacigi_sayisi":)");
  TamsayiEkle(J, A.IsParcacigiSayisi);
  Ekle(J, R"(,"surecler":[)");
  const std::vector<const TSurecAnlik*> Sirali = SiraliSurecler(A.Surecler);
  const size_t Adet = std::min(Sirali.size(), ListelenenSurec);
  for (size_t I = 0; I < Adet; ++I) {
    if (I) J += u',';
    SurecOgesiEkle(J, *Sirali[I]);
  }
  Ekle(J, "]}");
  return J;
}

std::u16string SurecBelgesi(const TSurecKumesi& AKume) {
  std::u16string J;
  J.reserve(256 + AKume.Surecler.size() * 160);
  Ekle(J, R"({"surum":1,"calisma_ms":)");
  TamsayiEkle(J, AKume.Calisma);
  Ekle(J, R"(,"zaman":")");
  ZamanEkle(J, AKume.Zaman, AKume.SaatAyiraci);
  Ekle(J, R"(","surecler":[)");
  const std::vector<const TSurecAnlik*> Sirali = SiraliSurecler(AKume.Surecler);
  for (size_t I = 0; I < Sirali.size(); ++I) {
    if (I) J += u',';
    SurecOgesiEkle(J, *Sirali[I]);
  }
  Ekle(J, "]}");
  return J;
}

std::u16string TSistemOlcer::SureclerJsonAl() const {
  std::shared_ptr<const TSurecKumesi> Kume;
  {
    std::lock_guard<std::mutex> Kilit(FKilit);
    Kume = FSurecKopya;
  }
  // built outside the lock, only when asked for
  return Kume ? SurecBelgesi(*Kume) : std::u16string(u"{}");
}
