// The rules that bring the Linux figures in line with free, df and ip link.
#ifdef __linux__
#include <gtest/gtest.h>

#include "u_sistem_olcum/linux/kurallar.h"

TEST(LinuxKurallari, TaahhutSiniri) {
  constexpr uint64_t G = 1ull << 30;
  struct TDurum {
    uint64_t Toplam, Takas, CommitLimit, Committed;
    std::optional<int> Kip;
    uint64_t Sinir, Bos;
  };
  const TDurum Durumlar[] = {
      // the default mode: what can be backed, CommitLimit (half the memory
      // plus swap) is not enforced
      {25 * G, 0, 12 * G, 14 * G, 0, 25 * G, 11 * G},
      {16 * G, 4 * G, 12 * G, 3 * G, 0, 20 * G, 17 * G},
      {16 * G, 4 * G, 12 * G, 3 * G, 1, 20 * G, 17 * G},
      {16 * G, 4 * G, 12 * G, 3 * G, std::nullopt, 20 * G, 17 * G},
      // mode 2: the kernel refuses reservations beyond CommitLimit
      {16 * G, 4 * G, 12 * G, 3 * G, 2, 12 * G, 9 * G},
      {16 * G, 0, 8 * G, 3 * G, 2, 8 * G, 5 * G},
      // overcommitted: nothing left, never a wrapped figure
      {16 * G, 0, 8 * G, 9 * G, 2, 8 * G, 0},
      {16 * G, 0, 8 * G, 40 * G, 0, 16 * G, 0},
      {UINT64_MAX, 5, 0, 1, 0, UINT64_MAX, UINT64_MAX - 1},
  };
  for (const TDurum& D : Durumlar) {
    const TTaahhut T = TaahhutHesapla(D.Toplam, D.Takas, D.CommitLimit, D.Committed, D.Kip);
    EXPECT_EQ(T.Sinir, D.Sinir) << D.Toplam << " " << D.Takas << " " << D.Kip.value_or(-1);
    EXPECT_EQ(T.Bos, D.Bos) << D.Toplam << " " << D.Takas << " " << D.Kip.value_or(-1);
  }
  EXPECT_EQ(OvercommitKipiCoz("0\n"), 0);
  EXPECT_EQ(OvercommitKipiCoz("2\n"), 2);
  EXPECT_EQ(OvercommitKipiCoz(" 1 "), 1);
  for (const char* Bozuk : {"", "3\n", "22", "x", "-1"}) EXPECT_EQ(OvercommitKipiCoz(Bozuk), std::nullopt) << Bozuk;
}

TEST(LinuxKurallari, SistemBellekBaglantilari) {
  struct TDurum {
    const char* Tur;
    const char* Nokta;
    bool Gizli;
  };
  const TDurum Durumlar[] = {
      {"tmpfs", "/dev/shm", true},       {"tmpfs", "/run/user/0", true},  {"tmpfs", "/sys/fs/cgroup", true},
      {"tmpfs", "/run", true},           {"tmpfs", "/run/lock", true},    {"devtmpfs", "/dev", true},
      {"ramfs", "/proc/fs/x", true},     {"tmpfs", "/dev", true},
      {"tmpfs", "/tmp", false},          // the system's own, but users keep files there
      {"tmpfs", "/mnt/ramdisk", false},  // a user's RAM disk
      {"ramfs", "/srv/ram", false},      {"tmpfs", "/running", false},    {"tmpfs", "/devices", false},
      {"tmpfs", "/", false},             {"tmpfs", "/home/k/run", false},
      {"ext4", "/run/media/k/usb", false},  // a real disk mounted below /run stays
      {"vfat", "/dev/x", false},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(SistemBellekBaglantisi(D.Tur, D.Nokta), D.Gizli) << D.Tur << " " << D.Nokta;
}

TEST(LinuxKurallari, SanalArayuzler) {
  struct TDurum {
    const char* Ne;
    TArayuzOlgulari O;
    bool Gizli;
  };
  const TDurum Durumlar[] = {
      {"ifb0: down, no address", {false, false, 2, false}, true},
      {"dummy0 down", {false, false, 2, false}, true},
      {"bridge up with an address", {false, true, 5, true}, false},
      {"veth up without one", {false, true, 5, false}, false},
      {"veth up, peer not up yet", {false, true, 2, false}, false},
      {"tun down but addressed", {false, false, 2, true}, false},
      {"wg0 running, no IFF_UP seen", {false, false, 5, false}, false},
      {"ethernet with no cable", {true, true, 2, false}, false},
      {"ethernet switched off", {true, false, 2, false}, false},
  };
  for (const TDurum& D : Durumlar) EXPECT_EQ(ArayuzGizlenir(D.O), D.Gizli) << D.Ne;
}
#endif
