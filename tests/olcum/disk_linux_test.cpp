// The Linux volume list: mountinfo parsing, the choice of mounts, escapes
// and drive types.
#ifdef __linux__
#include <gtest/gtest.h>

#include "test_verisi.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "u_sistem_olcum/linux/disk.h"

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
  // mount and the bind mount of / are left out; /run is listed once as its
  // later (visible) mount; the btrfs mounted twice is listed at its mount of
  // the whole file system
  EXPECT_EQ(Noktalar, (std::vector<std::string>{"/", "/media/usb disk", "/mnt/nas", "/mnt/uzak", "/mnt/tam\\yol",
                                                "/run/user/1000", "/run", "/media/cdrom"}));
  EXPECT_EQ(Secilen[6].Ana, 0u);
  EXPECT_EQ(Secilen[6].Yan, 46u);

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

// A root folder without a mount table lists nothing, which reads as a failure.
TEST(DiskLinux, TabloYoksaBasarisiz) {
  std::vector<TDiskAnlik> Birimler;
  EXPECT_FALSE(BirimleriOku("/yok/boyle/bir/kok", Birimler));
}
#endif
