// The process list's trace on Win32: the list's real messages under Wine,
// with the real machine's processes.
#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "form_duzenegi.h"
#include "u_sistem_olcum/islevler.h"

namespace {

// The process ID keeps test runs at the same time apart. A file left by an earlier process with
// the same ID is removed, so its lines cannot be taken for new ones.
std::filesystem::path GeciciDosya(const char* AAd) {
  const auto Yol = std::filesystem::temp_directory_path() / (std::string(AAd) + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove(Yol);
  return Yol;
}

// Binary, because text mode would turn "\r\n" into "\n" and hide the line ends the test checks.
std::string DosyaMetni(const std::filesystem::path& AYol) {
  std::ifstream F(AYol, std::ios::binary);
  std::stringstream S;
  S << F.rdbuf();
  return S.str();
}

// the trace switch is read once, by the constructor
struct TTaniDegiskeni {
  explicit TTaniDegiskeni(const std::wstring& ADeger) { _wputenv_s(L"TARVELO_TANI", ADeger.c_str()); }
  // An empty value removes the variable, so forms built later in this process start untraced.
  ~TTaniDegiskeni() { _wputenv_s(L"TARVELO_TANI", L""); }
};

TEST(SurecListesiTanisi, GercekMesajlarSatirBicimiyle) {
  OrtakDenetimler();
  const auto Yol = GeciciDosya("tarvelo_tani_");
  // Declared before the form, so it outlives it: the message box callback holds a reference to it.
  std::vector<TAcilanKutu> Kutular;
  std::unique_ptr<TAnaForm> Form;
  {
    // The variable needs to stand during construction alone; it is gone again when the block ends.
    TTaniDegiskeni D(Yol.wstring());
    TAnaFormGirdisi G;
    G.Ayarlar = AyarlariOku(TIni::MetindenOku("[genel]\nyenile_ms=10000\n[http]\netkin=0\n"));
    G.WebKlasoru = L"C:\\tarvelo_yok\\web";
    G.Argumanlar = {u"--sekme=surecler"};
    G.MesajKutusu = [&](TKutuTuru T, std::u16string_view M, std::u16string_view B) {
      Kutular.push_back({T, std::u16string(M), std::u16string(B)});
      return false;
    };
    Form = std::make_unique<TAnaForm>(IslevleriBagla(), std::move(G));
  }
  EXPECT_EQ(Form->TaniDosya(), Yol.u16string());
  ShowWindow(Form->Pencere(), SW_SHOWNOACTIVATE);
  UpdateWindow(Form->Pencere());
  Bosalt();
  const size_t N = Form->Olcer()->Anlik().Surecler.size();
  ASSERT_GE(N, 3u) << "Wine runs a few processes of its own";

  EXPECT_TRUE(ListeyiYazdir(Form->SurecLv()));
  // The form is destroyed before the file is read, so the trace is complete by then.
  Form.reset();
  EXPECT_TRUE(Kutular.empty());

  const std::string Metin = DosyaMetni(Yol);
  ASSERT_FALSE(Metin.empty());
  // The last line has to be a whole one; the loop below relies on it, as it drops text after the
  // final line end.
  ASSERT_EQ(Metin.substr(Metin.size() - 2), "\r\n");
  std::vector<std::string> Olaylar;
  // "%10d %s": the stamp right-aligned in at least 10 characters
  const std::regex Satir(R"(( *-?[0-9]{1,11}) (.*))");
  size_t Bas = 0;
  for (size_t Son; (Son = Metin.find("\r\n", Bas)) != std::string::npos; Bas = Son + 2) {
    const std::string S = Metin.substr(Bas, Son - Bas);
    std::smatch E;
    ASSERT_TRUE(std::regex_match(S, E, Satir)) << S;
    // The pattern alone would accept a short stamp such as "5", so the padding to 10 characters is
    // checked apart.
    ASSERT_GE(E[1].length(), 10) << S;
    ASSERT_EQ(S.find('\n'), std::string::npos) << S;
    Olaylar.push_back(E[2]);
  }
  // Compares beginnings, since handles and coordinates at the end of a line differ from run to
  // run.
  auto Var = [&](const std::string& AOnek) {
    return std::any_of(Olaylar.begin(), Olaylar.end(), [&](const std::string& O) { return O.rfind(AOnek, 0) == 0; });
  };
  EXPECT_TRUE(Var("LVM_SETITEMCOUNT " + std::to_string(N) + " bayrak=1"));
  EXPECT_TRUE(Var("NM_CUSTOMDRAW asama=10001 hdc="));
  EXPECT_TRUE(Var("LVN_GETDISPINFOW oge=0 alt=0"));
  EXPECT_TRUE(Var("OnData 0"));
  EXPECT_TRUE(Var("OnData 1"));
  EXPECT_FALSE(Var("OnData 2"));
  EXPECT_TRUE(Var("WM_PAINT w="));
  bool GercekHdc = false;
  // Looks for a drawing stage 1 whose device context is something other than 0; the full
  // comparison excludes the lines that end in "hdc=0".
  for (const std::string& O : Olaylar)
    if (O.rfind("NM_CUSTOMDRAW asama=1 hdc=", 0) == 0 && O != "NM_CUSTOMDRAW asama=1 hdc=0") GercekHdc = true;
  EXPECT_TRUE(GercekHdc);
  // PrintWindow: the values line before the list draws, the closing line after
  const auto Yazdir = std::find_if(Olaylar.begin(), Olaylar.end(),
                                   [](const std::string& O) { return O.rfind("WM_PRINTCLIENT w=", 0) == 0; });
  ASSERT_NE(Yazdir, Olaylar.end());
  EXPECT_NE(*Yazdir, "WM_PRINTCLIENT w=0 l=0");
  // The search starts at the values line, so a closing line that came earlier would not count.
  EXPECT_NE(std::find(Yazdir, Olaylar.end(), "WM_PRINTCLIENT bitti"), Olaylar.end());
  std::filesystem::remove(Yol);
}

TEST_F(FormDuzenegi, TaniKapaliykenKancaYokDosyaYok) {
  const auto Yol = GeciciDosya("tarvelo_tani_yok_");
  Kur(KapaliHttp, {u"--sekme=surecler"});
  EXPECT_TRUE(FForm->TaniDosya().empty());
  // The list's window procedure is still that of its class, so nothing has been put in front of
  // it.
  EXPECT_EQ(GetWindowLongPtrW(FForm->SurecLv(), GWLP_WNDPROC),
            static_cast<LONG_PTR>(GetClassLongPtrW(FForm->SurecLv(), GCLP_WNDPROC)));
  Tik();
  EXPECT_FALSE(std::filesystem::exists(Yol));
}

TEST_F(FormDuzenegi, YazilamayanTaniBirKutuGosterirSonraDurur) {
  {
    // The folder does not exist, so the trace file cannot be created there.
    TTaniDegiskeni D(L"C:\\tarvelo_yok_klasor\\alt\\tani.txt");
    Kur(KapaliHttp, {u"--sekme=surecler"});
  }
  // Three rounds of tick and painting give the trace several occasions to write; after the first
  // failure it must be off, hence one box and not one for each round.
  for (int I = 0; I < 3; ++I) {
    Tik();
    UpdateWindow(FForm->Pencere());
    Bosalt();
  }
  ASSERT_EQ(FKutular.size(), 1u);
  EXPECT_EQ(FKutular[0].Tur, TKutuTuru::Hata);
  EXPECT_THAT(Utf8e(FKutular[0].Metin), ::testing::HasSubstr("tanı kapatıldı"));
  EXPECT_EQ(SatirSayisi(FForm->SurecLv()), 5) << "the list goes on untraced";
}

}  // namespace
