// What start-up tells the user about the INI file: one line per value that
// does not parse, is out of range or was narrowed, per unknown section or
// key (with the nearest known name) and per line without effect; the rules
// themselves stay (port=70000 gives 4464, etkin=true turns the endpoint on).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "u_sistem_ana/ayarlar.h"
#include "u_sistem_ana/cekirdek.h"
#include "u_sistem_ana/pencere_metinleri.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> Uyarilar(const std::string& AMetin) {
  return AyarlariOku(TIni::MetindenOku(AMetin), "a.ini").FUyarilar;
}
}  // namespace

TEST(AyarUyarilari, Degerler) {
  struct {
    const char* FMetin;
    const char* FUyari;  // "" for none
  } const Durumlar[] = {
      {"[http]\nport=5611", ""},
      {"[http]\netkin=0", ""},
      {"[http]\nport=abc", "a.ini:2: [http] port = \"abc\" bir tamsayı değil; varsayılan 5610 kullanılıyor"},
      {"[http]\nport = 5736 ; yorum",
       "a.ini:2: [http] port = \"5736 ; yorum\" bir tamsayı değil; varsayılan 5610 kullanılıyor (\";\" yalnız satır "
       "başında yorum açar)"},
      {"[http]\nport=", "a.ini:2: [http] port = \"\" boş; varsayılan 5610 kullanılıyor"},
      {"[http]\nport=70000", "a.ini:2: [http] port = 70000: 0..65535 dışında; düşük 16 biti, 4464, kullanılıyor"},
      {"[http]\nport=-1", "a.ini:2: [http] port = -1: 0..65535 dışında; düşük 16 biti, 65535, kullanılıyor"},
      {"[genel]\nyenile_ms=100", "a.ini:2: [genel] yenile_ms = 100: 250..10000 dışında; 250 kullanılıyor"},
      {"[genel]\nyenile_ms=99999999999",
       "a.ini:2: [genel] yenile_ms = \"99999999999\" bir tamsayı değil; varsayılan 1000 kullanılıyor"},
      {"[http]\nmetrik_surec=99", "a.ini:2: [http] metrik_surec = 99: 0..50 dışında; 50 kullanılıyor"},
      {"[http]\netkin = no",
       "a.ini:2: [http] etkin = \"no\" bir tamsayı değil; varsayılan 1 (HTTP ucu açık; kapatmak için etkin = 0) "
       "kullanılıyor"},
      {"[http]\netkin=2", "a.ini:2: [http] etkin = 2: yalnız 1 açar; HTTP ucu kapalı"},
      {"[arayuz]\nliste_cift_tampon=5",
       "a.ini:2: [arayuz] liste_cift_tampon = 5: yalnız 1 açar; çift tamponlama kapalı"},
  };
  for (const auto& D : Durumlar) {
    const std::vector<std::string> Beklenen = *D.FUyari ? std::vector<std::string>{D.FUyari} : std::vector<std::string>{};
    EXPECT_EQ(Uyarilar(D.FMetin), Beklenen) << D.FMetin;
  }
  // told, but the rules are those of the file format
  const TAyarlar A = AyarlariOku(TIni::MetindenOku("[http]\netkin=true\nport=70000\n[genel]\nyenile_ms=100"));
  EXPECT_TRUE(A.FHttpEtkin);
  EXPECT_EQ(A.FHttpPort, 4464);
  EXPECT_EQ(A.FYenileMs, 250);
  EXPECT_EQ(A.FUyarilar.size(), 3u);
}

TEST(AyarUyarilari, AdlarVeEtkisizSatirlar) {
  EXPECT_EQ(Uyarilar("etkin=0\n"
                     "[htttp]\n"
                     "port=1\n"
                     "[HTTP]\n"
                     "prot=5\n"
                     "Etkin=1\n"
                     "etkin=0\n"
                     "bag\n"
                     "yenile_ms=300\n"
                     "belirtek=gizli-deger\n"
                     "[genel]\n"
                     "[http]\n"
                     "port=2\n"),
            (std::vector<std::string>{
                "a.ini:1: \"etkin\" ilk bölüm başlığından önce: yok sayıldı",
                "a.ini:2: bilinmeyen bölüm [htttp] yok sayıldı (en yakın bilinen: [http])",
                "a.ini:5: [HTTP] bilinmeyen anahtar \"prot\" yok sayıldı (en yakın bilinen: port)",
                "a.ini:7: [HTTP] \"etkin\" yineleniyor: satır 6 geçerli, bu satır yok sayıldı",
                "a.ini:8: [HTTP] \"bag\" satırında \"=\" yok: anahtar yok sayıldı",
                "a.ini:9: [HTTP] \"yenile_ms\" bu bölümde bilinmiyor, [genel] bölümünün anahtarı: yok sayıldı",
                // the value of an unknown key is never shown: it may be a mistyped secret
                "a.ini:10: [HTTP] bilinmeyen anahtar \"belirtek\" yok sayıldı (en yakın bilinen: belirtec)",
                "a.ini:12: [http] bölümü ikinci kez açılıyor: ilki geçerli, bu bölümün satırları yok sayıldı",
            }));
  // every key the example file names is known
  EXPECT_EQ(Uyarilar("[arayuz]\nliste_cift_tampon=1\n[genel]\nyenile_ms=1000\n[http]\netkin=1\nbag=127.0.0.1\n"
                     "port=5610\nizinli_koken=\nmetrik_surec=0\nbelirtec=\nbelirtec_dosyasi=\n"
                     "[gecmis]\netkin=1\nklasor=\ngun=30\n"),
            std::vector<std::string>{});
  EXPECT_EQ(AdUzakligi("htttp", "http"), 1u);
  EXPECT_EQ(AdUzakligi("prot", "port"), 2u);
  EXPECT_EQ(AdUzakligi("", "bag"), 3u);
}

TEST(AyarUyarilari, Pencerede) {
  EXPECT_EQ(UyariliPanelMetni(u"HTTP: http://127.0.0.1:5610/", 0), u"HTTP: http://127.0.0.1:5610/");
  EXPECT_EQ(UyariliPanelMetni(u"HTTP: http://127.0.0.1:5610/", 2), u"HTTP: http://127.0.0.1:5610/  ·  2 ayar uyarısı");
  EXPECT_EQ(GecmisliPanelMetni(u"HTTP: kapalı", u""), u"HTTP: kapalı");
  EXPECT_EQ(GecmisliPanelMetni(u"HTTP: kapalı  ·  1 ayar uyarısı", u"Geçmiş tutulmuyor: disk dolu"),
            u"HTTP: kapalı  ·  1 ayar uyarısı  ·  Geçmiş tutulmuyor: disk dolu");
  EXPECT_EQ(UyariIpucu({}), u"");
  EXPECT_EQ(UyariIpucu({"a.ini:1: x", "a.ini:2: ç"}), u"Başlangıçta:\na.ini:1: x\na.ini:2: ç");
}

// The token: from the service manager's credential, else from the file
// [http] belirtec_dosyasi names, else [http] belirtec; a named file that
// cannot serve ends start-up, and no message holds the token.
TEST(Belirtec, KaynaklarVeHatalar) {
  std::map<fs::path, TDosyaOkuma> Dosyalar;
  const auto Koy = [&](const fs::path& AYol, TDosyaSonucu ASonuc, std::string AMetin) {
    TDosyaOkuma O;
    O.FSonuc = ASonuc;
    (ASonuc == TDosyaSonucu::Tamam ? O.FMetin : O.FNeden) = std::move(AMetin);
    Dosyalar[AYol] = O;
  };
  const TDosyaOkuyucu Oku = [&](const fs::path& AYol) {
    auto Y = Dosyalar.find(AYol);
    return Y == Dosyalar.end() ? TDosyaOkuma{} : Y->second;
  };
  const auto Yukle = [&](const std::string& AIni, const fs::path& AKimlik) {
    TAyarlar A = AyarlariOku(TIni::MetindenOku(AIni));
    BelirteciYukle(A, "/etc/tarvelo", AKimlik, Oku);
    return A;
  };
  Koy("/etc/tarvelo/belirtec", TDosyaSonucu::Tamam, "  s3cr3t-dosya \r\nikinci satır\n");
  Koy("/run/kimlik/belirtec", TDosyaSonucu::Tamam, "s3cr3t-kimlik\n");
  Koy("/run/bos/belirtec", TDosyaSonucu::Tamam, "\n");
  Koy("/etc/tarvelo/bos", TDosyaSonucu::Tamam, " \r\nikinci\n");
  Koy("/etc/tarvelo/fifo", TDosyaSonucu::Uygunsuz, "normal bir dosya değil (FIFO)");
  Koy("/etc/tarvelo/gizli", TDosyaSonucu::Okunamadi, "Permission denied");

  EXPECT_EQ(Yukle("[http]\nbelirtec=s3cr3t-ini", {}).FHttpBelirtec, u"s3cr3t-ini");
  // relative to the INI file's folder; the first line, trimmed
  TAyarlar A = Yukle("[http]\nbelirtec_dosyasi=belirtec", {});
  EXPECT_EQ(A.FHttpBelirtec, u"s3cr3t-dosya");
  EXPECT_TRUE(A.FUyarilar.empty());
  EXPECT_EQ(Yukle("[http]\nbelirtec_dosyasi=/etc/tarvelo/belirtec", "/run/yok").FHttpBelirtec, u"s3cr3t-dosya");
  A = Yukle("[http]\nbelirtec=s3cr3t-ini\nbelirtec_dosyasi=belirtec", {});
  EXPECT_EQ(A.FHttpBelirtec, u"s3cr3t-dosya");
  EXPECT_EQ(A.FUyarilar, std::vector<std::string>{"[http] belirtec ve belirtec_dosyasi ikisi de var: belirtec_dosyasi geçerli"});
  // the credential wins; an empty one (the unit's stand-in for none) leaves it to the INI file
  A = Yukle("[http]\nbelirtec=s3cr3t-ini", "/run/kimlik");
  EXPECT_EQ(A.FHttpBelirtec, u"s3cr3t-kimlik");
  EXPECT_EQ(A.FUyarilar, std::vector<std::string>{"belirteç " + YolMetni(fs::path("/run/kimlik") / "belirtec") +
                                                  " dosyasından; ayar dosyasındaki belirtec yok sayıldı"});
  EXPECT_EQ(Yukle("", "/run/kimlik").FHttpBelirtec, u"s3cr3t-kimlik");
  EXPECT_EQ(Yukle("[http]\nbelirtec=s3cr3t-ini", "/run/bos").FHttpBelirtec, u"s3cr3t-ini");
  EXPECT_EQ(Yukle("", "/run/bos").FHttpBelirtec, u"");

  struct {
    const char* FDosya;
    const char* FHata;  // before the path
    const char* FNeden;  // after it
  } const Hatalar[] = {
      {"yok", "belirteç dosyası yok: ", ""},
      {"bos", "belirteç dosyasının ilk satırı boş: ", ""},
      {"fifo", "belirteç dosyası okunamadı: ", ": normal bir dosya değil (FIFO)"},
      {"gizli", "belirteç dosyası okunamadı: ", ": Permission denied"},
  };
  for (const auto& H : Hatalar) {
    try {
      Yukle(std::string("[http]\nbelirtec=s3cr3t-ini\nbelirtec_dosyasi=") + H.FDosya, {});
      ADD_FAILURE() << H.FDosya;
    } catch (const std::runtime_error& E) {
      EXPECT_EQ(std::string(E.what()), H.FHata + YolMetni(fs::path("/etc/tarvelo") / H.FDosya) + H.FNeden);
      EXPECT_EQ(std::string(E.what()).find("s3cr3t"), std::string::npos);
    }
  }
  EXPECT_EQ(BelirtecSatiri("abc"), "abc");
  EXPECT_EQ(BelirtecSatiri("\nabc"), "");
}

TEST(Belirtec, DonguDisiBelirtecsizUyarilir) {
  struct {
    const char* FIni;
    bool FUyari;
  } const Durumlar[] = {
      {"", false},
      {"[http]\nbag=127.0.0.1", false},
      {"[http]\nbag=127.1.2.3", false},
      {"[http]\nbag=0.0.0.0", true},
      {"[http]\nbag=192.168.1.5", true},
      {"[http]\nbag=0.0.0.0\nbelirtec=x", false},
      {"[http]\nbag=0.0.0.0\netkin=0", false},
      {"[http]\nbag=pc.example", false},  // binds nowhere: the listener says so
      {"[http]\nbag=", false},
  };
  for (const auto& D : Durumlar) {
    const std::string U = AcikUcUyarisi(AyarlariOku(TIni::MetindenOku(D.FIni)));
    EXPECT_EQ(!U.empty(), D.FUyari) << D.FIni;
  }
  EXPECT_EQ(AcikUcUyarisi(AyarlariOku(TIni::MetindenOku("[http]\nbag=0.0.0.0"))).rfind("uyarı: HTTP ucu 0.0.0.0 adresinde belirteçsiz", 0), 0u);
}

#ifndef _WIN32
// Every key the example file shows (commented out, with its default) is one
// the program knows, with a value it takes without remark.
TEST(AyarUyarilari, OrnekDosyaBilinenAnahtarlar) {
  std::ifstream G(fs::path(TARVELO_TEST_VERI) / ".." / ".." / "paket" / "tarvelo.ini", std::ios::binary);
  ASSERT_TRUE(G);
  std::string Metin, Satir;
  size_t Anahtar = 0;
  while (std::getline(G, Satir)) {
    // ";key = value" without a space after ";" is a key shown commented out
    if (Satir.size() > 1 && Satir[0] == ';' && Satir[1] != ' ' && Satir.find('=') != std::string::npos) {
      Satir.erase(0, 1);
      ++Anahtar;
    }
    Metin += Satir + "\n";
  }
  EXPECT_EQ(Anahtar, 12u);
  EXPECT_EQ(Uyarilar(Metin), std::vector<std::string>{});
}
#endif
