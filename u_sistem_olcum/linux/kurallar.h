// The rules that make Tarvelo's Linux figures agree with the tools users
// hold them against (free, df, findmnt, ip link): pure functions over the
// facts the readers gather, so each rule is tested on its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The commit limit and the commit still available, in bytes.
struct TTaahhut {
  uint64_t Sinir = 0;
  uint64_t Bos = 0;
};
// The kernel enforces CommitLimit only under vm.overcommit_memory = 2; in
// the other modes (0, the default heuristic, and 1, always) nothing stops a
// reservation at CommitLimit, and the limit is what can be backed: MemTotal
// + SwapTotal. Available = limit − Committed_AS, never below 0. An unknown
// mode counts as the default.
TTaahhut TaahhutHesapla(uint64_t AMemTotal, uint64_t ASwapTotal, uint64_t ACommitLimit, uint64_t ACommittedAs,
                        std::optional<int> AOvercommitKipi);
// /proc/sys/vm/overcommit_memory: "0\n", "1\n" or "2\n"; nullopt otherwise.
std::optional<int> OvercommitKipiCoz(std::string_view AMetin);

// A memory file system (tmpfs, ramfs, devtmpfs) the system mounts for its
// own trees: at or below /dev, /sys, /proc or /run (/dev/shm, /run/user/N,
// /sys/fs/cgroup). Such mounts are not listed as volumes; /tmp and a user's
// own RAM disks elsewhere are.
bool SistemBellekBaglantisi(std::string_view ATur, std::string_view ANokta);

// What decides whether an adapter is listed.
struct TArayuzOlgulari {
  bool Aygitli = true;      // a device stands behind it (/sys/class/net/NAME/device)
  bool YonetimAcik = false; // administratively up (IFF_UP)
  uint32_t Durum = 2;       // operational status, 4 and above = connected
  bool Ipv4 = false;        // has at least one IPv4 address
};
// A virtual adapter (ifb, dummy, bridge, veth, tun: no device behind it) is
// hidden while it is down and has no IPv4 address; one that is up or
// addressed stays, and adapters with a device always stay.
bool ArayuzGizlenir(const TArayuzOlgulari& AO);
