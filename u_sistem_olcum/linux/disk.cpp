// Drive roots from the mount table; labels from /dev/disk/by-label, sizes
// from statvfs.
#include "disk.h"

#include <dirent.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <chrono>
#include <charconv>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "../metin.h"
#include "dosya.h"
#include "kurallar.h"

namespace {

std::string_view SonrakiAlan(std::string_view& AMetin) {
  while (!AMetin.empty() && AMetin.front() == ' ') AMetin.remove_prefix(1);
  const size_t Son = std::min(AMetin.find(' '), AMetin.size());
  const std::string_view Alan = AMetin.substr(0, Son);
  AMetin.remove_prefix(Son);
  return Alan;
}

template <typename T>
bool SayiOku(std::string_view AMetin, T& ASonuc) {
  const auto [Son, Hata] = std::from_chars(AMetin.data(), AMetin.data() + AMetin.size(), ASonuc);
  return Hata == std::errc() && Son == AMetin.data() + AMetin.size() && !AMetin.empty();
}

int OnaltilikDeger(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

}  // namespace

std::string SekizlikKacisCoz(std::string_view AMetin) {
  std::string Sonuc;
  Sonuc.reserve(AMetin.size());
  for (size_t I = 0; I < AMetin.size(); ++I) {
    if (AMetin[I] == '\\' && I + 3 < AMetin.size()) {
      const char A = AMetin[I + 1], B = AMetin[I + 2], C = AMetin[I + 3];
      if (A >= '0' && A <= '3' && B >= '0' && B <= '7' && C >= '0' && C <= '7') {
        Sonuc += static_cast<char>((A - '0') * 64 + (B - '0') * 8 + (C - '0'));
        I += 3;
        continue;
      }
    }
    Sonuc += AMetin[I];
  }
  return Sonuc;
}

std::string OnaltilikKacisCoz(std::string_view AMetin) {
  std::string Sonuc;
  Sonuc.reserve(AMetin.size());
  for (size_t I = 0; I < AMetin.size(); ++I) {
    if (AMetin[I] == '\\' && I + 3 < AMetin.size() && AMetin[I + 1] == 'x') {
      const int Y = OnaltilikDeger(AMetin[I + 2]), D = OnaltilikDeger(AMetin[I + 3]);
      if (Y >= 0 && D >= 0) {
        Sonuc += static_cast<char>(Y * 16 + D);
        I += 3;
        continue;
      }
    }
    Sonuc += AMetin[I];
  }
  return Sonuc;
}

std::vector<TBaglanti> BaglantilariCoz(std::string_view AMetin) {
  std::vector<TBaglanti> Sonuc;
  size_t Konum = 0;
  while (Konum < AMetin.size()) {
    size_t Son = AMetin.find('\n', Konum);
    if (Son == std::string_view::npos) Son = AMetin.size();
    std::string_view Satir = AMetin.substr(Konum, Son - Konum);
    Konum = Son + 1;
    // id parent major:minor root point options [optional fields...] - type source superoptions
    TBaglanti B;
    uint32_t Kimlik = 0, Ust = 0;
    if (!SayiOku(SonrakiAlan(Satir), Kimlik) || !SayiOku(SonrakiAlan(Satir), Ust)) continue;
    const std::string_view Aygit = SonrakiAlan(Satir);
    const size_t Iki = Aygit.find(':');
    if (Iki == std::string_view::npos || !SayiOku(Aygit.substr(0, Iki), B.Ana) ||
        !SayiOku(Aygit.substr(Iki + 1), B.Yan))
      continue;
    const std::string_view Kok = SonrakiAlan(Satir);
    const std::string_view Nokta = SonrakiAlan(Satir);
    if (Kok.empty() || Nokta.empty() || SonrakiAlan(Satir).empty()) continue;
    std::string_view Alan;
    while (!(Alan = SonrakiAlan(Satir)).empty() && Alan != "-") {
    }
    if (Alan != "-") continue;
    const std::string_view Tur = SonrakiAlan(Satir);
    const std::string_view Kaynak = SonrakiAlan(Satir);
    if (Tur.empty()) continue;
    B.Kok = SekizlikKacisCoz(Kok);
    B.Nokta = SekizlikKacisCoz(Nokta);
    B.Tur = SekizlikKacisCoz(Tur);
    B.Kaynak = SekizlikKacisCoz(Kaynak);
    Sonuc.push_back(std::move(B));
  }
  return Sonuc;
}

std::set<std::string> AygitsizTurler(std::string_view AMetin) {
  std::set<std::string> Sonuc;
  size_t Konum = 0;
  while (Konum < AMetin.size()) {
    size_t Son = AMetin.find('\n', Konum);
    if (Son == std::string_view::npos) Son = AMetin.size();
    std::string_view Satir = AMetin.substr(Konum, Son - Konum);
    Konum = Son + 1;
    if (Satir.substr(0, 5) != "nodev") continue;
    Satir.remove_prefix(5);
    while (!Satir.empty() && (Satir.front() == '\t' || Satir.front() == ' ')) Satir.remove_prefix(1);
    while (!Satir.empty() && (Satir.back() == '\t' || Satir.back() == ' ' || Satir.back() == '\r'))
      Satir.remove_suffix(1);
    if (!Satir.empty()) Sonuc.emplace(Satir);
  }
  return Sonuc;
}

bool AgDosyaSistemi(std::string_view ATur) {
  static constexpr std::string_view Turler[] = {
      "nfs",       "nfs4",         "cifs",       "smb3",        "smbfs",         "sshfs",
      "fuse.sshfs", "ceph",        "fuse.ceph",  "glusterfs",   "fuse.glusterfs", "9p",
      "afs",       "ncpfs",        "davfs",      "fuse.davfs2", "fuse.rclone",   "fuse.s3fs",
      "lustre",    "beegfs",       "orangefs",   "gfs2",        "ocfs2",
  };
  return std::find(std::begin(Turler), std::end(Turler), ATur) != std::end(Turler);
}

bool BellekDosyaSistemi(std::string_view ATur) { return ATur == "tmpfs" || ATur == "ramfs"; }

std::vector<TBaglanti> BirimleriSec(const std::vector<TBaglanti>& ABaglantilar, const std::set<std::string>& ANodev) {
  // the file systems of the system's own memory mounts stay hidden at every
  // point: a bind of /dev/shm onto a folder, a chroot's sys/fs/cgroup
  std::set<std::pair<uint32_t, uint32_t>> Sistem;
  for (const TBaglanti& B : ABaglantilar)
    if (SistemBellekBaglantisi(B.Tur, B.Nokta)) Sistem.emplace(B.Ana, B.Yan);
  auto Gercek = [&](const TBaglanti& B) {
    if (Sistem.count({B.Ana, B.Yan})) return false;
    if (AgDosyaSistemi(B.Tur) || BellekDosyaSistemi(B.Tur)) return true;
    // a container's own root is an overlay: kept; overlays elsewhere are the
    // layers of containers and are left out
    if (B.Tur == "overlay") return B.Nokta == "/";
    if (B.Tur == "squashfs" || B.Tur.rfind("fuse.", 0) == 0) return false;
    if (ANodev.empty()) return B.Kaynak.rfind("/dev/", 0) == 0;
    return ANodev.count(B.Tur) == 0;
  };
  // a later mount on the same point hides the earlier one
  std::map<std::string_view, size_t> SonBaglanti;
  for (size_t I = 0; I < ABaglantilar.size(); ++I) SonBaglanti[ABaglantilar[I].Nokta] = I;
  std::vector<size_t> Gorunen;
  for (size_t I = 0; I < ABaglantilar.size(); ++I) {
    if (Gercek(ABaglantilar[I]) && SonBaglanti.at(ABaglantilar[I].Nokta) == I) Gorunen.push_back(I);
  }
  // one row per file system: the first mount of all of it, else the first mount
  std::map<std::pair<uint32_t, uint32_t>, size_t> Secilen;
  for (const size_t I : Gorunen) {
    const TBaglanti& B = ABaglantilar[I];
    const auto [Yer, Yeni] = Secilen.try_emplace({B.Ana, B.Yan}, I);
    if (!Yeni && ABaglantilar[Yer->second].Kok != "/" && B.Kok == "/") Yer->second = I;
  }
  std::vector<TBaglanti> Sonuc;
  for (const size_t I : Gorunen) {
    const TBaglanti& B = ABaglantilar[I];
    if (Secilen.at({B.Ana, B.Yan}) == I) Sonuc.push_back(B);
  }
  return Sonuc;
}

uint32_t SurucuTuruBul(std::string_view ATur, bool AOptik, bool ACikarilabilir) {
  if (AgDosyaSistemi(ATur)) return 4;
  if (BellekDosyaSistemi(ATur)) return 6;
  if (AOptik) return 5;
  return ACikarilabilir ? 2 : 3;
}

// ---------------------------------------------------------------------------

namespace {

// the block device behind a mount: the source node's device number where
// the source is a device node (btrfs reports an anonymous major:minor), else
// the mount's own
dev_t AygitNo(const std::string& AKok, const TBaglanti& AB) {
  struct stat S{};
  if (AB.Kaynak.rfind("/dev/", 0) == 0 && stat((AKok + AB.Kaynak).c_str(), &S) == 0 && S_ISBLK(S.st_mode))
    return S.st_rdev;
  return makedev(AB.Ana, AB.Yan);
}

std::string BlokYolu(const std::string& AKok, dev_t AAygit) {
  return AKok + "/sys/dev/block/" + std::to_string(major(AAygit)) + ":" + std::to_string(minor(AAygit));
}

bool Optik(const std::string& AKok, dev_t AAygit) {
  if (major(AAygit) == 11) return true;  // SCSI CD-ROM (sr)
  const auto Tur = DosyaMetni(BlokYolu(AKok, AAygit) + "/device/type", 64);
  return Tur && Tur->rfind("5", 0) == 0;  // SCSI peripheral type 5: CD/DVD
}

bool Cikarilabilir(const std::string& AKok, dev_t AAygit) {
  const std::string Yol = BlokYolu(AKok, AAygit);
  // a partition's flag is its disk's: /sys/dev/block/M:m is a link into the
  // disk's folder, and ".." after it resolves to the disk
  struct stat S{};
  const bool Bolum = stat((Yol + "/partition").c_str(), &S) == 0;
  const auto Bayrak = DosyaMetni(Yol + (Bolum ? "/../removable" : "/removable"), 64);
  return Bayrak && Bayrak->rfind("1", 0) == 0;
}

std::map<dev_t, std::string> EtiketleriOku(const std::string& AKok) {
  std::map<dev_t, std::string> Sonuc;
  const std::string Klasor = AKok + "/dev/disk/by-label";
  DIR* K = opendir(Klasor.c_str());
  if (!K) return Sonuc;
  while (const dirent* G = readdir(K)) {
    if (G->d_name[0] == '.') continue;
    struct stat S{};
    if (stat((Klasor + "/" + G->d_name).c_str(), &S) == 0 && S_ISBLK(S.st_mode))
      Sonuc.emplace(S.st_rdev, OnaltilikKacisCoz(G->d_name));
  }
  closedir(K);
  return Sonuc;
}

bool Klasor(const std::string& AYol) {
  struct stat S{};
  return stat(AYol.c_str(), &S) == 0 && S_ISDIR(S.st_mode);
}

struct TAlanSorgusu {
  std::mutex FKilit;
  std::condition_variable FBitti;
  bool FHazir = false;
  bool FBasarili = false;
  struct statvfs FSonuc{};
};
std::mutex AsiliKilidi;
std::map<std::string, std::shared_ptr<TAlanSorgusu>> AsiliSorgular;  // under AsiliKilidi

// The mounts picked as volumes, read again only when the mount table has
// changed: the kernel marks a kept /proc/self/mountinfo with POLLPRI on every
// mount and unmount in its namespace. The file systems list is read with it:
// a type that is registered later only matters to a mount made after it. So
// are the devices behind the mounts and their kinds (optical, removable).
struct TBaglantiOnbellegi {
  std::mutex FKilit;
  int FIzleyici = -1;  // /proc/self/mountinfo, only watched
  ino_t FAlan = 0;     // the mount namespace it watches
  bool FDolu = false;
  std::vector<TBaglanti> FSecilen;
};

bool SecilenBaglantilariOku(const std::string& AKok, std::vector<TBaglanti>& ASonuc) {
  const auto Metin = DosyaMetni(AKok + "/proc/self/mountinfo", 16u << 20);
  if (!Metin) return false;
  const std::set<std::string> Nodev = AygitsizTurler(DosyaMetni(AKok + "/proc/filesystems").value_or(std::string()));
  ASonuc = BirimleriSec(BaglantilariCoz(*Metin), Nodev);
  // the device behind each and its kind, kept with the table: they stay
  // while it is mounted
  for (TBaglanti& B : ASonuc) {
    if (AgDosyaSistemi(B.Tur) || BellekDosyaSistemi(B.Tur)) continue;
    B.AygitVar = true;
    B.Aygit = AygitNo(AKok, B);
    B.Optik = Optik(AKok, B.Aygit);
    B.Cikarilabilir = Cikarilabilir(AKok, B.Aygit);
  }
  return true;
}

bool SecilenBaglantilar(const std::string& AKok, std::vector<TBaglanti>& ASonuc) {
  struct stat Alan{};
  // a tree under another root has no kernel to tell of its changes
  if (!AKok.empty() || stat("/proc/self/ns/mnt", &Alan) != 0) return SecilenBaglantilariOku(AKok, ASonuc);
  static TBaglantiOnbellegi Onbellek;
  std::lock_guard<std::mutex> K(Onbellek.FKilit);
  if (Onbellek.FIzleyici >= 0 && Onbellek.FAlan == Alan.st_ino && Onbellek.FDolu) {
    pollfd P{Onbellek.FIzleyici, POLLPRI, 0};
    if (poll(&P, 1, 0) == 0) {
      ASonuc = Onbellek.FSecilen;
      return true;
    }
  }
  if (Onbellek.FIzleyici >= 0 && Onbellek.FAlan != Alan.st_ino) {
    close(Onbellek.FIzleyici);
    Onbellek.FIzleyici = -1;
  }
  // watched before the read: a change during the read shows at the next call
  if (Onbellek.FIzleyici < 0) Onbellek.FIzleyici = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  Onbellek.FAlan = Alan.st_ino;
  Onbellek.FDolu = SecilenBaglantilariOku(AKok, Onbellek.FSecilen);
  if (!Onbellek.FDolu) return false;
  ASonuc = Onbellek.FSecilen;
  return true;
}

}  // namespace

bool SureliStatvfs(const std::string& ANokta, struct statvfs& ASonuc, int ABeklemeMs) {
  std::lock_guard<std::mutex> Asili(AsiliKilidi);
  if (const auto A = AsiliSorgular.find(ANokta); A != AsiliSorgular.end()) {
    const std::shared_ptr<TAlanSorgusu> Onceki = A->second;  // outlives the erase below
    {
      std::lock_guard<std::mutex> K(Onceki->FKilit);
      if (!Onceki->FHazir) return false;
    }
    AsiliSorgular.erase(A);
  }
  auto Sorgu = std::make_shared<TAlanSorgusu>();
  try {
    std::thread([Sorgu, ANokta] {
      struct statvfs S{};
      const bool Tamam = statvfs(ANokta.c_str(), &S) == 0;
      std::lock_guard<std::mutex> K(Sorgu->FKilit);
      Sorgu->FSonuc = S;
      Sorgu->FBasarili = Tamam;
      Sorgu->FHazir = true;
      Sorgu->FBitti.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  std::unique_lock<std::mutex> K(Sorgu->FKilit);
  if (!Sorgu->FBitti.wait_for(K, std::chrono::milliseconds(ABeklemeMs), [&] { return Sorgu->FHazir; })) {
    AsiliSorgular[ANokta] = Sorgu;
    return false;
  }
  ASonuc = Sorgu->FSonuc;
  return Sorgu->FBasarili;
}

void StatvfsBoyutlari(const struct statvfs& AS, TDiskAnlik& AD) {
  const uint64_t Birim = AS.f_frsize ? AS.f_frsize : AS.f_bsize;
  AD.Toplam = static_cast<uint64_t>(AS.f_blocks) * Birim;
  AD.Bos = static_cast<uint64_t>(AS.f_bavail) * Birim;
  // all free blocks, root's reserve included: the used share df shows counts
  // the reserve as used
  AD.ToplamBos = static_cast<uint64_t>(AS.f_bfree) * Birim;
}

bool BirimleriOku(const std::string& AKok, std::vector<TDiskAnlik>& ABirimler) {
  ABirimler.clear();
  std::vector<TBaglanti> Secilen;
  if (!SecilenBaglantilar(AKok, Secilen)) return false;
  const auto Etiketler = EtiketleriOku(AKok);
  for (const TBaglanti& B : Secilen) {
    const std::string Nokta = AKok + B.Nokta;
    // file bind mounts (a container's /etc/hosts) are no volume root
    if (!AgDosyaSistemi(B.Tur) && !Klasor(Nokta)) continue;
    TDiskAnlik D;
    D.Kok = Utf8den(B.Nokta);
    if (!B.AygitVar) {
      D.Tur = SurucuTuruBul(B.Tur, false, false);
    } else {
      D.Tur = SurucuTuruBul(B.Tur, B.Optik, B.Cikarilabilir);
      if (const auto E = Etiketler.find(B.Aygit); E != Etiketler.end()) D.Etiket = Utf8den(E->second);
    }
    // an optical drive is listed as a root only, as Windows lists one
    if (D.Tur == 5) {
      D.Etiket.clear();
    } else {
      D.DosyaSistemi = Utf8den(B.Tur);
      struct statvfs S{};
      if (D.Tur == 4 ? SureliStatvfs(Nokta, S) : statvfs(Nokta.c_str(), &S) == 0) {
        StatvfsBoyutlari(S, D);
        D.Hazir = true;
      }
    }
    ABirimler.push_back(std::move(D));
  }
  // no volume at all reads as a list that could not be read: the last one stays
  return !ABirimler.empty();
}
