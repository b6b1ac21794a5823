// A socket layer of its own behind soket.h, for driving the listener's
// connections (TBaglantilar) without a network: one listener, connections
// whose client side the caller plays, and a clock that moves only when the
// caller moves it or a wait runs out. Linked in place of linux/ or windows/,
// it is the same seam the program uses. Every call checks that the handle is
// open and that the layer is used as a real one may be (no send after the
// sending side was shut, no accept beyond the places it was told of), and
// aborts otherwise.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "u_sistem_http/soket.h"

namespace sahte {
using TAn = std::chrono::steady_clock::time_point;

// One connection: what its client did, and what the listener did with it.
struct TUc {
  // the client's side
  std::string FGelen;            // every byte the client sent
  size_t FPencere = SIZE_MAX;    // how many more bytes the client takes now
  size_t FParca = 0;             // the most one receive gives (0: no bound)
  bool FBitirdi = false;         // the client shut its sending side
  bool FSifirlandi = false;      // the client reset the connection
  // bytes on their way: they join FGelen after FYoldaKalan more calls of the
  // layer, so that they may arrive in the middle of a pass, as on a network
  std::string FYolda;
  size_t FYoldaKalan = 0;
  // the listener's side
  size_t FOkunan = 0;            // bytes of FGelen taken
  std::string FGiden;            // bytes sent
  bool FKabul = false, FKapali = false, FKesildi = false, FGondermeKapali = false;
  TAn FKabulAni{}, FSonAlim{}, FKapanisAni{}, FGondermeKapanisAni{};  // FSonAlim: the last receive of a byte
  // at the first send: the request it answers, and when
  bool FYanitBasladi = false;
  size_t FYanittaOkunan = 0;
  bool FYanittaBitirdi = false;
  TAn FYanitAni{}, FYanittaSonAlim{};
  // at the close
  size_t FKapanistaOkunmamis = 0;
  bool FKapanistaBitirdi = false, FKapanistaSifir = false, FSondaKapandi = false;
};

struct TSistem {
  TAn FSimdi{};
  std::vector<TUc> FUclar;       // handle ILK_SOKET + index
  std::deque<size_t> FKuyruk;    // connections waiting to be accepted, in order
  bool FKabulHatasi = false;     // the next accept finds the descriptors used up
  size_t FAcik = 0;              // accepted and not yet closed
  size_t FEnCok = 0;             // accepts beyond this many open ones abort
  bool FSonda = false;           // closes from now on are the final ones
};

constexpr TSoket DINLEYICI = 3;
constexpr TSoket ILK_SOKET = 1000;

TSistem& Sistem();
// A fresh system whose listener may hold AEnCok connections.
void Sifirla(size_t AEnCok);
// A client connects: it waits in the queue; its index.
size_t Baglan();
// The fake clock, for TBaglantilar.
TAn Saat();
}  // namespace sahte
