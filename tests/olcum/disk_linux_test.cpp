// The Linux volume list: mountinfo parsing, the choice of mounts, escapes
// and drive types.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "u_sistem_ana/liste_metinleri.h"
#include "u_sistem_olcum/linux/disk.h"
#include "u_sistem_olcum/metin.h"

TEST(DiskLinux, MountinfoCozulur) {
  const auto B = BaglantilariCoz(Veri("disk_mountinfo.txt"));
  ASSERT_EQ(B.size(), 19u);  // the broken last line is left out
  EXPECT_EQ(B[4].Nokta, "/");
  EXPECT_EQ(B[4].Tur, "ext4");
  EXPECT_EQ(B[4].Kaynak, "/dev/vda");
  EXPECT_EQ(B[4].Ana, 254u);
  EXPECT_EQ(B[4].Yan, 0u);
  EXPECT_EQ(B[6].Nokta, "/media/usb disk");  // optional fields "shared:7 master:3" skipped
  EXPECT_EQ(B[6].Tur, "vfat");
  EXPECT_EQ(B[7].Kok, "/srv/veri");
  EXPECT_EQ(B[13].Nokta, "/mnt/tam\\yol");
  EXPECT_EQ(B[11].Kaynak, "kullanici@sunucu:");
  EXPECT_EQ(B[11].Tur, "fuse.sshfs");
}

TEST(DiskLinux, KacislarCozulur) {
  EXPECT_EQ(SekizlikKacisCoz("/a\\040b\\011c\\012d\\134e"), "/a b\tc\nd\\e");
  EXPECT_EQ(SekizlikKacisCoz("/yarim\\04"), "/yarim\\04");  // cut short: kept as it is
  EXPECT_EQ(SekizlikKacisCoz("/x\\999"), "/x\\999");
  EXPECT_EQ(OnaltilikKacisCoz("Benim\\x20Diskim"), "Benim Diskim");
  EXPECT_EQ(OnaltilikKacisCoz("a\\x2"), "a\\x2");
  EXPECT_EQ(OnaltilikKacisCoz("\\xc3\\xa7"), "\xc3\xa7");
}

TEST(DiskLinux, GercekBirimlerSecilir) {
  const auto Nodev = AygitsizTurler(Veri("disk_filesystems.txt"));
  EXPECT_EQ(Nodev.count("tmpfs"), 1u);
  EXPECT_EQ(Nodev.count("ext4"), 0u);
  const auto Secilen = BirimleriSec(BaglantilariCoz(Veri("disk_mountinfo.txt")), Nodev);
  std::vector<std::string> Noktalar;
  for (const auto& B : Secilen) Noktalar.push_back(B.Nokta);
  // pseudo file systems, the squashfs image, the overlay layer, a local fuse
  // mount, the bind mount of / and the tmpfs mounts of /run are left out;
  // the btrfs mounted twice is listed at its mount of the whole file system
  EXPECT_EQ(Noktalar, (std::vector<std::string>{"/", "/media/usb disk", "/mnt/nas", "/mnt/uzak", "/mnt/tam\\yol",
                                                "/media/cdrom"}));
  EXPECT_EQ(Secilen[4].Ana, 8u);
  EXPECT_EQ(Secilen[4].Yan, 33u);

  // a container's root overlay is its volume; other overlays are layers
  const auto Kap = BirimleriSec(BaglantilariCoz("1 0 0:50 / / rw - overlay overlay rw\n"
                                                "2 1 0:51 / /var/lib/docker/overlay2/x/merged rw - overlay overlay rw\n"),
                                Nodev);
  ASSERT_EQ(Kap.size(), 1u);
  EXPECT_EQ(Kap[0].Nokta, "/");

  // without /proc/filesystems, device sources decide
  const auto Yedek = BirimleriSec(BaglantilariCoz(Veri("disk_mountinfo.txt")), {});
  EXPECT_EQ(Yedek.size(), Noktalar.size());
}

// The system's own memory mounts are no volumes, nor are their bind mounts
// elsewhere (/dev/shm onto a folder, a chroot's sys/fs/cgroup, a part of
// /run); /tmp (once, though a chroot binds it too), a user's RAM disk and a
// real disk mounted below /run are.
TEST(DiskLinux, SistemBellekBaglantilariListelenmez) {
  const auto Nodev = AygitsizTurler(Veri("disk_filesystems.txt"));
  for (const auto& N : {Nodev, std::set<std::string>{}}) {
    std::vector<std::string> Noktalar;
    for (const auto& B : BirimleriSec(BaglantilariCoz(Veri("disk_mountinfo_bellek.txt")), N))
      Noktalar.push_back(B.Nokta);
    EXPECT_EQ(Noktalar, (std::vector<std::string>{"/", "/tmp", "/mnt/ramdisk", "/run/media/k/USB"}));
  }
  // the system's mount may come later in the table than the other one: a
  // tmpfs mounted on a folder first and then bound onto /dev/shm
  const auto Sonra = BirimleriSec(BaglantilariCoz("21 1 254:1 / / rw - ext4 /dev/vda1 rw\n"
                                                  "22 21 0:40 / /mnt/ilk rw - tmpfs tmpfs rw\n"
                                                  "23 21 0:40 / /dev/shm rw - tmpfs tmpfs rw\n"),
                                  Nodev);
  ASSERT_EQ(Sonra.size(), 1u);
  EXPECT_EQ(Sonra[0].Nokta, "/");
}

// statvfs of an ext4 volume with 5 % of its blocks reserved for root: the
// "Dolu %" cell reads as df's Use%, to the rounding of "%.0f" (df rounds up)
TEST(DiskLinux, AyrilmisBloklarDfGibi) {
  struct statvfs S{};
  S.f_frsize = 4096;
  S.f_bsize = 4096;
  S.f_blocks = 262144;                // 1 GiB
  S.f_bfree = 262144 - 100000;        // 100000 blocks used
  S.f_bavail = S.f_bfree - 13107;     // 5 % reserved
  TDiskAnlik D;
  D.Hazir = true;
  StatvfsBoyutlari(S, D);
  EXPECT_EQ(D.Toplam, 262144ull * 4096);
  EXPECT_EQ(D.ToplamBos, 162144ull * 4096);
  EXPECT_EQ(D.Bos, 149037ull * 4096);
  // df: ceil(100000 × 100 / (100000 + 149037)) = 41; (total − free) / total would say 43
  EXPECT_EQ(Utf8e(DiskHucresi(D, 6)), "40");
  S.f_frsize = 0;  // old kernels: the block size stands in
  StatvfsBoyutlari(S, D);
  EXPECT_EQ(D.Toplam, 262144ull * 4096);
}

TEST(DiskLinux, SurucuTurleri) {
  EXPECT_EQ(SurucuTuruBul("ext4", false, false), 3u);
  EXPECT_EQ(SurucuTuruBul("vfat", false, true), 2u);
  EXPECT_EQ(SurucuTuruBul("iso9660", true, true), 5u);
  EXPECT_EQ(SurucuTuruBul("udf", true, false), 5u);
  EXPECT_EQ(SurucuTuruBul("tmpfs", false, false), 6u);
  EXPECT_EQ(SurucuTuruBul("ramfs", false, false), 6u);
  for (const char* Ag : {"nfs", "nfs4", "cifs", "smb3", "sshfs", "fuse.sshfs"}) EXPECT_EQ(SurucuTuruBul(Ag, false, false), 4u) << Ag;
}

TEST(DiskLinux, SureliStatvfsCevaplar) {
  struct statvfs S{}, Dogrudan{};
  ASSERT_EQ(statvfs("/", &Dogrudan), 0);
  ASSERT_TRUE(SureliStatvfs("/", S, 10000));
  EXPECT_EQ(S.f_blocks, Dogrudan.f_blocks);
  EXPECT_FALSE(SureliStatvfs("/yok/boyle/bir/nokta", S, 10000));
}

// This machine: "/" is listed with its file system and sizes.
TEST(DiskLinux, BuMakinedeKok) {
  std::vector<TDiskAnlik> Birimler;
  ASSERT_TRUE(BirimleriOku("", Birimler));
  const auto Kok = std::find_if(Birimler.begin(), Birimler.end(), [](const TDiskAnlik& D) { return D.Kok == u"/"; });
  ASSERT_NE(Kok, Birimler.end());
  EXPECT_TRUE(Kok->Tur == 2 || Kok->Tur == 3 || Kok->Tur == 4 || Kok->Tur == 6) << Kok->Tur;
  EXPECT_FALSE(Kok->DosyaSistemi.empty());
  EXPECT_TRUE(Kok->Hazir);
  EXPECT_GT(Kok->Toplam, 0u);
  EXPECT_LE(Kok->Bos, Kok->ToplamBos);
  EXPECT_LE(Kok->ToplamBos, Kok->Toplam);
}

// The list follows the mount table as it changes, also after a move into
// another mount namespace: a mount made after the last read is listed, and
// gone again once unmounted. Runs in a child with a namespace of its own,
// so the machine's table stays as it was.
TEST(DiskLinux, BaglantiDegisinceYenilenir) {
  std::vector<TDiskAnlik> Birimler;
  ASSERT_TRUE(BirimleriOku("", Birimler));  // the list of this namespace, kept
  char Sablon[] = "/tmp/tarvelo_birimXXXXXX";
  ASSERT_NE(mkdtemp(Sablon), nullptr);
  const std::string Nokta = Sablon;
  const pid_t Cocuk = fork();
  ASSERT_GE(Cocuk, 0);
  if (Cocuk == 0) {
    // 1: no namespace, 2: the mount failed, 3..5: a list that is wrong
    if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(1);
    auto Listede = [&] {
      std::vector<TDiskAnlik> B;
      if (!BirimleriOku("", B)) return -1;
      return static_cast<int>(std::count_if(B.begin(), B.end(), [&](const TDiskAnlik& D) { return D.Kok == Utf8den(Nokta); }));
    };
    if (Listede() != 0) _exit(3);
    if (mount("tarvelo_deneme", Nokta.c_str(), "tmpfs", 0, "size=1m") != 0) _exit(2);
    if (Listede() != 1 || Listede() != 1) _exit(4);
    umount(Nokta.c_str());
    _exit(Listede() == 0 ? 0 : 5);
  }
  int Durum = 0;
  ASSERT_EQ(waitpid(Cocuk, &Durum, 0), Cocuk);
  rmdir(Nokta.c_str());
  ASSERT_TRUE(WIFEXITED(Durum));
  EXPECT_EQ(WEXITSTATUS(Durum), 0);
  // and the parent's own list, unchanged by the child's mounts
  ASSERT_TRUE(BirimleriOku("", Birimler));
  EXPECT_EQ(std::count_if(Birimler.begin(), Birimler.end(), [&](const TDiskAnlik& D) { return D.Kok == Utf8den(Nokta); }), 0);
}

// A root folder without a mount table lists nothing, which reads as a failure.
TEST(DiskLinux, TabloYoksaBasarisiz) {
  std::vector<TDiskAnlik> Birimler;
  EXPECT_FALSE(BirimleriOku("/yok/boyle/bir/kok", Birimler));
}
#endif
