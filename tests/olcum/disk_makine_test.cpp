// Volumes on this machine, in a mount namespace of the test's own: a
// loop-mounted ext4 image with 5 % reserved blocks shows the "Dolu %" df
// shows, and a tmpfs the test mounts under /run is not listed, nor its bind
// mount onto an empty folder elsewhere. Needs root,
// mkfs.ext4 and loop devices; without them the test says why and skips.
#ifdef __linux__
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/metin.h"
#include "u_sistem_olcum/olcer.h"

namespace fs = std::filesystem;

namespace {

constexpr int Atla = 77;

std::string KomutCiktisi(const std::string& AKomut) {
  std::string Cikti;
  if (FILE* F = popen(AKomut.c_str(), "r")) {
    char Tampon[512];
    for (size_t N; (N = fread(Tampon, 1, sizeof Tampon, F)) > 0;) Cikti.append(Tampon, N);
    pclose(F);
  }
  return Cikti;
}

// the number after AAnahtar in the volume object of the document that
// starts at AKonum
uint64_t BelgeSayisi(const std::string& ABelge, size_t AKonum, const std::string& AAnahtar) {
  const size_t K = ABelge.find("\"" + AAnahtar + "\":", AKonum);
  return K == std::string::npos ? 0 : std::strtoull(ABelge.c_str() + K + AAnahtar.size() + 3, nullptr, 10);
}

// Runs in the child, inside its own mount namespace; writes "key=value"
// lines to AYaz and returns 0, or Atla with the reason as the only line.
int Cocuk(int AYaz, const fs::path& AKlasor) {
  std::string Cikti;
  auto Neden = [&](const std::string& AMetin) {
    const std::string Satir = "neden=" + AMetin + "\n";
    (void)!write(AYaz, Satir.data(), Satir.size());
    return Atla;
  };
  if (unshare(CLONE_NEWNS) != 0) return Neden(std::string("unshare(CLONE_NEWNS): ") + std::strerror(errno));
  // nothing mounted here reaches the machine's own namespace
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return Neden(std::string("mount --make-rprivate /: ") + std::strerror(errno));

  const fs::path Goruntu = AKlasor / "disk.img", Bag = AKlasor / "bag";
  fs::create_directories(Bag);
  {
    const int D = open(Goruntu.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    if (D < 0 || ftruncate(D, 64 << 20) != 0) return Neden("the image file could not be made");
    close(D);
  }
  const std::string Yol = "PATH=/usr/sbin:/sbin:/usr/bin:/bin ";
  if (std::system((Yol + "mkfs.ext4 -q -F -m 5 -b 4096 " + Goruntu.string() + " >/dev/null 2>&1").c_str()) != 0)
    return Neden("mkfs.ext4 is missing or failed");
  if (std::system((Yol + "mount -o loop " + Goruntu.string() + " " + Bag.string() + " >/dev/null 2>&1").c_str()) != 0)
    return Neden("no loop device to mount the image on");
  // about a third of the image in use
  {
    const int D = open((Bag / "veri").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    const std::vector<char> Blok(1 << 20, 'x');
    for (int I = 0; D >= 0 && I < 20; ++I) (void)!write(D, Blok.data(), Blok.size());
    if (D >= 0) fsync(D), close(D);
  }
  const fs::path Run = "/run/tarvelo_deneme_" + std::to_string(getpid());
  fs::create_directories(Run);
  if (mount("tmpfs", Run.c_str(), "tmpfs", 0, "size=4m") != 0)
    return Neden(std::string("tmpfs under /run: ") + std::strerror(errno));
  const fs::path Kopya = AKlasor / "kopya";
  fs::create_directories(Kopya);
  if (mount(Run.c_str(), Kopya.c_str(), nullptr, MS_BIND, nullptr) != 0)
    return Neden(std::string("mount --bind: ") + std::strerror(errno));

  TSistemOlcer O;
  O.Olc();
  for (const TDiskAnlik& D : O.Anlik().Diskler) {
    if (D.Kok == Utf8den(Bag.string())) Cikti += "pencere=" + Utf8e(DiskHucresi(D, 6)) + "\n";
    if (D.Kok == Utf8den(Run.string())) Cikti += "run=listelendi\n";
    if (D.Kok == Utf8den(Kopya.string())) Cikti += "kopya=listelendi\n";
  }
  // what the dashboard gets: the document's figures for the image
  const std::string Belge = Utf8e(O.JsonAl());
  const size_t Konum = Belge.find("{\"kok\":\"" + Bag.string() + "\"");
  if (Konum != std::string::npos) {
    TDiskAnlik D;
    D.Hazir = true;
    D.Toplam = BelgeSayisi(Belge, Konum, "toplam");
    D.Bos = BelgeSayisi(Belge, Konum, "bos");
    D.ToplamBos = BelgeSayisi(Belge, Konum, "toplam_bos");
    Cikti += "belge=" + Utf8e(DiskHucresi(D, 6)) + "\n";
  }
  const std::string Df = KomutCiktisi("df --output=pcent " + Bag.string());
  const size_t Satir = Df.find('\n');
  if (Satir != std::string::npos) Cikti += "df=" + std::to_string(std::atoi(Df.c_str() + Satir + 1)) + "\n";
  (void)!write(AYaz, Cikti.data(), Cikti.size());
  return 0;
}

}  // namespace

TEST(DiskMakine, DfIleAyniDoluVeRunAltiVeBagiListelenmez) {
  if (geteuid() != 0) GTEST_SKIP() << "a mount namespace with a loop mount needs root";
  const fs::path Klasor = fs::temp_directory_path() / ("tarvelo_disk_" + std::to_string(getpid()));
  fs::remove_all(Klasor);
  fs::create_directories(Klasor);
  int Boru[2];
  ASSERT_EQ(pipe(Boru), 0);
  const pid_t P = fork();
  ASSERT_GE(P, 0);
  if (P == 0) {
    close(Boru[0]);
    _exit(Cocuk(Boru[1], Klasor));
  }
  close(Boru[1]);
  std::string Metin;
  char Tampon[512];
  for (ssize_t N; (N = read(Boru[0], Tampon, sizeof Tampon)) > 0;) Metin.append(Tampon, static_cast<size_t>(N));
  close(Boru[0]);
  int Durum = 0;
  waitpid(P, &Durum, 0);
  fs::remove_all(Klasor);

  std::map<std::string, std::string> Sonuc;
  for (size_t K = 0; K < Metin.size();) {
    const size_t Son = std::min(Metin.find('\n', K), Metin.size());
    const std::string Satir = Metin.substr(K, Son - K);
    const size_t Esit = Satir.find('=');
    if (Esit != std::string::npos) Sonuc[Satir.substr(0, Esit)] = Satir.substr(Esit + 1);
    K = Son + 1;
  }
  ASSERT_TRUE(WIFEXITED(Durum)) << Metin;
  if (WEXITSTATUS(Durum) == Atla) GTEST_SKIP() << Sonuc["neden"];
  ASSERT_EQ(WEXITSTATUS(Durum), 0) << Metin;

  ASSERT_TRUE(Sonuc.count("pencere")) << "the image is not listed: " << Metin;
  ASSERT_TRUE(Sonuc.count("df")) << Metin;
  const int Df = std::stoi(Sonuc["df"]);
  const int Pencere = std::stoi(Sonuc["pencere"]);
  EXPECT_GT(Df, 20) << Metin;  // the image is really in use
  EXPECT_LE(std::abs(Pencere - Df), 1) << Metin;  // df rounds up, the cell to the nearest
  EXPECT_EQ(Sonuc["belge"], Sonuc["pencere"]) << Metin;
  EXPECT_FALSE(Sonuc.count("run")) << "a tmpfs under /run is listed: " << Metin;
  EXPECT_FALSE(Sonuc.count("kopya")) << "a bind mount of a tmpfs under /run is listed: " << Metin;
}
#endif
