// The display check on Linux. X11 is tried with libxcb itself, loaded at run
// time: the library Qt's xcb platform connects with, so the address rules of
// DISPLAY (local socket, abstract socket, TCP), the authority file and the
// server's own refusal are judged exactly as Qt would judge them, at the cost
// of one connection; without the library Qt's xcb platform cannot load
// either. Wayland needs no handshake to tell: a compositor is there when its
// socket ($XDG_RUNTIME_DIR/$WAYLAND_DISPLAY, or an absolute
// $WAYLAND_DISPLAY) accepts a connection.
#include "ekran.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QLibraryInfo>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

std::string Ortam(const char* AAd) {
  const char* D = std::getenv(AAd);
  return D ? std::string(D) : std::string();
}

bool EklentiVar(std::initializer_list<const char*> AAdlar) {
  const std::filesystem::path Klasor =
      std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) / "platforms";
  std::error_code H;
  for (const char* A : AAdlar)
    if (std::filesystem::exists(Klasor / A, H)) return true;
  return false;
}

// libxcb writes a refusing server's reason to standard error itself: it is
// caught here and becomes part of the program's one line.
class THataYakalayici {
 public:
  THataYakalayici() {
    if (pipe2(FBoru, O_CLOEXEC | O_NONBLOCK) != 0) return;
    FEski = dup(STDERR_FILENO);
    if (FEski < 0 || dup2(FBoru[1], STDERR_FILENO) < 0) Birak();
  }
  ~THataYakalayici() { Birak(); }
  // what was written, on one line, and standard error back as it was
  std::string Bitir() {
    Birak();
    std::string Metin;
    char Tampon[512];
    ssize_t N;
    while (FBoru[0] >= 0 && (N = read(FBoru[0], Tampon, sizeof Tampon)) > 0) Metin.append(Tampon, static_cast<size_t>(N));
    for (int& U : FBoru) {
      if (U >= 0) close(U);
      U = -1;
    }
    for (char& C : Metin)
      if (static_cast<unsigned char>(C) < 0x20) C = ' ';
    while (!Metin.empty() && Metin.back() == ' ') Metin.pop_back();
    return Metin;
  }

 private:
  void Birak() {
    if (FEski >= 0) {
      dup2(FEski, STDERR_FILENO);
      close(FEski);
      FEski = -1;
    }
    if (FBoru[1] >= 0) close(FBoru[1]);
    FBoru[1] = -1;
  }
  int FBoru[2] = {-1, -1};
  int FEski = -1;
};

// libxcb's entry points, declared from its documented interface
using TXcbBaglan = void* (*)(const char*, int*);
using TXcbHata = int (*)(void*);
using TXcbKapat = void (*)(void*);

// empty: the X server named by DISPLAY accepts us
std::string XEngeli() {
  const std::string Ekran = Ortam("DISPLAY");
  if (Ekran.empty()) return "DISPLAY boş";
  if (!EklentiVar({"libqxcb.so"})) return "Qt'nin xcb eklentisi kurulu değil";
  void* Kitaplik = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!Kitaplik) return "libxcb.so.1 yüklenemedi";
  const auto Baglan = reinterpret_cast<TXcbBaglan>(dlsym(Kitaplik, "xcb_connect"));
  const auto Hata = reinterpret_cast<TXcbHata>(dlsym(Kitaplik, "xcb_connection_has_error"));
  const auto Kapat = reinterpret_cast<TXcbKapat>(dlsym(Kitaplik, "xcb_disconnect"));
  std::string Engel;
  if (!Baglan || !Hata || !Kapat) {
    Engel = "libxcb.so.1 eksik";
  } else {
    THataYakalayici Yakalayici;
    void* Baglanti = Baglan(nullptr, nullptr);
    const int Kod = Hata(Baglanti);
    Kapat(Baglanti);
    const std::string Sunucunun = Yakalayici.Bitir();
    // the codes of xcb.h: 5 an unparsable DISPLAY, 6 a screen the server lacks
    switch (Kod) {
      case 0: break;
      case 5: Engel = "DISPLAY=" + Ekran + " bir ekran adı değil"; break;
      case 6: Engel = "DISPLAY=" + Ekran + ": sunucuda böyle bir ekran yok"; break;
      default:
        Engel = "DISPLAY=" + Ekran + (Sunucunun.empty() ? ": X sunucusu yok ya da bağlantıyı reddetti"
                                                        : ": X sunucusu bağlantıyı reddetti (" + Sunucunun + ")");
        break;
    }
  }
  dlclose(Kitaplik);
  return Engel;
}

// empty: a Wayland compositor answers
std::string WaylandEngeli() {
  // a socket handed down by the parent is used once, by Qt: not tried here
  if (!Ortam("WAYLAND_SOCKET").empty()) return EklentiVar({"libqwayland-generic.so", "libqwayland-egl.so"})
                                                   ? std::string()
                                                   : "Qt'nin Wayland eklentisi kurulu değil";
  const std::string Ad = Ortam("WAYLAND_DISPLAY");
  if (Ad.empty()) return "WAYLAND_DISPLAY boş";
  std::string Yol = Ad;
  if (Ad.front() != '/') {
    const std::string Klasor = Ortam("XDG_RUNTIME_DIR");
    if (Klasor.empty()) return "WAYLAND_DISPLAY=" + Ad + ": XDG_RUNTIME_DIR boş";
    Yol = Klasor + "/" + Ad;
  }
  sockaddr_un A{};
  A.sun_family = AF_UNIX;
  if (Yol.size() >= sizeof A.sun_path) return "WAYLAND_DISPLAY=" + Ad + ": soket yolu çok uzun";
  std::memcpy(A.sun_path, Yol.c_str(), Yol.size() + 1);
  const int S = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool Baglandi = S >= 0 && connect(S, reinterpret_cast<const sockaddr*>(&A), sizeof A) == 0;
  if (S >= 0) close(S);
  if (!Baglandi) return "WAYLAND_DISPLAY=" + Ad + ": Wayland birleştiricisi yanıt vermiyor (" + Yol + ")";
  if (!EklentiVar({"libqwayland-generic.so", "libqwayland-egl.so"})) return "Qt'nin Wayland eklentisi kurulu değil";
  return {};
}

std::string Birlestir(const std::vector<std::string>& AParcalar) {
  std::string M;
  for (const std::string& P : AParcalar) M += (M.empty() ? "" : "; ") + P;
  return M;
}

}  // namespace

std::string EkranEngeli() {
  const std::string Platform = Ortam("QT_QPA_PLATFORM");
  if (!Platform.empty()) {
    // Qt tries the listed platforms in turn ("wayland;xcb", "xcb:arguments");
    // one it would not connect to a display server (offscreen, vnc, eglfs)
    // is the user's choice and is not second-guessed
    std::vector<std::string> Nedenler;
    size_t I = 0;
    while (I <= Platform.size()) {
      size_t Son = Platform.find(';', I);
      if (Son == std::string::npos) Son = Platform.size();
      const std::string Oge = Platform.substr(I, Son - I);
      const std::string Ad = Oge.substr(0, Oge.find(':'));
      I = Son + 1;
      if (Ad.empty()) continue;
      std::string Engel;
      if (Ad == "xcb")
        Engel = XEngeli();
      else if (Ad.rfind("wayland", 0) == 0)
        Engel = WaylandEngeli();
      if (Engel.empty()) return {};
      Nedenler.push_back(Engel);
    }
    return "QT_QPA_PLATFORM=" + Platform + ": " + Birlestir(Nedenler);
  }
  if (Ortam("DISPLAY").empty() && Ortam("WAYLAND_DISPLAY").empty() && Ortam("WAYLAND_SOCKET").empty())
    return "ekran yok (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM boş)";
  // Qt picks xcb, or Wayland in a Wayland session: held to one that answers
  const std::string X = Ortam("DISPLAY").empty() ? std::string("DISPLAY boş") : XEngeli();
  const bool WaylandAdi = !Ortam("WAYLAND_DISPLAY").empty() || !Ortam("WAYLAND_SOCKET").empty();
  const std::string W = WaylandAdi ? WaylandEngeli() : std::string("WAYLAND_DISPLAY boş");
  if (X.empty() && W.empty()) return {};
  if (X.empty()) {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return {};
  }
  if (W.empty()) {
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    return {};
  }
  std::vector<std::string> Nedenler;
  if (!Ortam("DISPLAY").empty()) Nedenler.push_back(X);
  if (WaylandAdi) Nedenler.push_back(W);
  return "kullanılabilir ekran yok: " + Birlestir(Nedenler);
}
