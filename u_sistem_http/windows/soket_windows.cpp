// Windows Sockets 2 behind soket.h.
#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "u_sistem_http/soket.h"

const int32_t HATA_ADRES_KULLANIMDA = WSAEADDRINUSE;  // 10048

namespace {
SOCKET Kol(TSoket ASoket) { return static_cast<SOCKET>(ASoket); }

// A socket handle is inheritable by default; a program started by this one
// must not keep the listener or a connection open.
TSoket Miras(SOCKET ASoket) {
  if (ASoket == INVALID_SOCKET) return SOKET_YOK;
  SetHandleInformation(reinterpret_cast<HANDLE>(ASoket), HANDLE_FLAG_INHERIT, 0);
  return static_cast<TSoket>(ASoket);
}

// Windows takes the receive and send time-outs as a DWORD of milliseconds,
// not as the timeval of POSIX.
void SureAyarla(TSoket ASoket, int ASecenek, int32_t AMs) {
  DWORD Sure = AMs > 0 ? static_cast<DWORD>(AMs) : 1;
  setsockopt(Kol(ASoket), SOL_SOCKET, ASecenek, reinterpret_cast<const char*>(&Sure), sizeof Sure);
}

sockaddr_in AdresYap(uint32_t AAdres, uint16_t APort) {
  sockaddr_in Adres{};
  Adres.sin_family = AF_INET;
  Adres.sin_port = htons(APort);
  Adres.sin_addr.s_addr = htonl(AAdres);
  return Adres;
}

int Sinirli(size_t AUzunluk) { return AUzunluk > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(AUzunluk); }
}  // namespace

bool SoketKutuphanesiBaslat() {
  WSADATA Veri{};
  return WSAStartup(MAKEWORD(2, 2), &Veri) == 0;
}

void SoketKutuphanesiBitir() { WSACleanup(); }

int32_t SonSoketHatasi() { return WSAGetLastError(); }

bool KaynakTukendiMi(int32_t AHata) { return AHata == WSAEMFILE || AHata == WSAENOBUFS; }

// sockets are kernel handles here, bounded only by memory
size_t TanimlayiciSiniri() { return SIZE_MAX; }
size_t TanimlayiciSiniriniArtir(size_t) { return SIZE_MAX; }

TSoket SoketAc() { return Miras(socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)); }

void SoketKapat(TSoket ASoket) {
  if (ASoket != SOKET_YOK) closesocket(Kol(ASoket));
}

void SoketiKes(TSoket ASoket) {
  if (ASoket == SOKET_YOK) return;
  // a linger time of 0 turns closesocket into a reset
  linger L{};
  L.l_onoff = 1;
  L.l_linger = 0;
  setsockopt(Kol(ASoket), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&L), sizeof L);
  closesocket(Kol(ASoket));
}

bool EngellemesizYap(TSoket ASoket) {
  u_long Bir = 1;
  // FIONBIO is an unsigned constant above LONG_MAX; the call takes it as a long
  return ioctlsocket(Kol(ASoket), static_cast<long>(FIONBIO), &Bir) == 0;
}

uint32_t AdresCoz(const std::string& AMetin) {
  // inet_addr stops at an embedded NUL; a text holding one is not an address
  if (AMetin.find('\0') != std::string::npos) return 0xFFFFFFFFu;
  return ntohl(inet_addr(AMetin.c_str()));
}

void TekBaglamaAyarla(TSoket ASoket) {
  BOOL Bir = TRUE;
  setsockopt(Kol(ASoket), SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&Bir), sizeof Bir);
}

bool SoketBagla(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  // Windows refuses a stream socket on the limited broadcast address, which
  // inet_addr gives for every text that is not an address. Wine hands the
  // bind to a host that may accept it; the answer stays Windows' own.
  if (AAdres == 0xFFFFFFFFu) {
    WSASetLastError(WSAEADDRNOTAVAIL);
    return false;
  }
  sockaddr_in Adres = AdresYap(AAdres, APort);
  return bind(Kol(ASoket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) == 0;
}

bool SoketDinle(TSoket ASoket, int32_t ABirikme) { return listen(Kol(ASoket), ABirikme) == 0; }

uint16_t SoketYerelPort(TSoket ASoket) {
  sockaddr_in Adres{};
  int Boy = sizeof Adres;
  if (getsockname(Kol(ASoket), reinterpret_cast<sockaddr*>(&Adres), &Boy) != 0) return 0;
  return ntohs(Adres.sin_port);
}

int32_t OkunabilirBekle(TSoket ASoket, int32_t AMs) {
  fd_set Okuma;
  FD_ZERO(&Okuma);
  FD_SET(Kol(ASoket), &Okuma);
  if (AMs < 0) AMs = 0;
  timeval Sure{};
  Sure.tv_sec = AMs / 1000;
  Sure.tv_usec = (AMs % 1000) * 1000;
  // the first argument is ignored by Windows Sockets
  const int Sonuc = select(0, &Okuma, nullptr, nullptr, &Sure);
  return Sonuc == SOCKET_ERROR ? -1 : Sonuc;
}

int32_t SoketleriBekle(TSoketBekleme* ASoketler, size_t ASayi, int32_t AMs) {
  thread_local std::vector<WSAPOLLFD> P;
  P.resize(ASayi);
  for (size_t I = 0; I < ASayi; ++I) {
    P[I].fd = Kol(ASoketler[I].FSoket);
    // WSAPoll refuses flags it does not know (POLLPRI among them): only these two
    P[I].events = static_cast<SHORT>((ASoketler[I].FOkuma ? POLLRDNORM : 0) | (ASoketler[I].FYazma ? POLLWRNORM : 0));
    P[I].revents = 0;
  }
  // WSAPoll with no sockets fails instead of waiting
  if (ASayi == 0) {
    Sleep(static_cast<DWORD>(AMs < 0 ? 0 : AMs));
    return 0;
  }
  const int Sonuc = WSAPoll(P.data(), static_cast<ULONG>(ASayi), AMs < 0 ? -1 : AMs);
  for (size_t I = 0; I < ASayi; ++I) ASoketler[I].FHazir = Sonuc > 0 && P[I].revents != 0;
  return Sonuc == SOCKET_ERROR ? -1 : Sonuc;
}

// WSAPoll waits on sockets only, and a socket closed under it does not end
// the wait on every Windows: the wake-up is a socket too, a UDP one bound to
// the loopback address and connected to itself, so one datagram makes it
// readable.
TSoket UyandiriciAc() {
  const TSoket Soket = Miras(socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP));
  if (Soket == SOKET_YOK) return SOKET_YOK;
  sockaddr_in Adres = AdresYap(0x7F000001u, 0);
  int Boy = sizeof Adres;
  if (bind(Kol(Soket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) != 0 ||
      getsockname(Kol(Soket), reinterpret_cast<sockaddr*>(&Adres), &Boy) != 0 ||
      connect(Kol(Soket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) != 0 || !EngellemesizYap(Soket)) {
    closesocket(Kol(Soket));
    return SOKET_YOK;
  }
  return Soket;
}

void UyandiriciTetikle(TSoket AUyandirici) {
  if (AUyandirici == SOKET_YOK) return;
  // a full receive queue refuses the datagram, and is readable all the same
  const char Bir = 1;
  send(Kol(AUyandirici), &Bir, 1, 0);
}

void UyandiriciKapat(TSoket AUyandirici) { SoketKapat(AUyandirici); }

TSoket SoketKabul(TSoket ADinleyici, bool AEngellemesiz) {
  TSoket Yeni = Miras(accept(Kol(ADinleyici), nullptr, nullptr));
  // an accepted socket takes the listener's mode; set it anyway, the caller asked
  if (Yeni != SOKET_YOK && AEngellemesiz && !EngellemesizYap(Yeni)) {
    const int Hata = WSAGetLastError();
    closesocket(Kol(Yeni));
    WSASetLastError(Hata);
    return SOKET_YOK;
  }
  return Yeni;
}

bool SoketBaglan(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  sockaddr_in Adres = AdresYap(AAdres, APort);
  return connect(Kol(ASoket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) == 0;
}

int32_t SoketBaglanmayaBasla(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  if (SoketBaglan(ASoket, AAdres, APort)) return 1;
  return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

void AlmaSuresiAyarla(TSoket ASoket, int32_t AMs) { SureAyarla(ASoket, SO_RCVTIMEO, AMs); }
void GondermeSuresiAyarla(TSoket ASoket, int32_t AMs) { SureAyarla(ASoket, SO_SNDTIMEO, AMs); }

int64_t SoketAl(TSoket ASoket, char* ATampon, size_t AUzunluk) {
  const int N = recv(Kol(ASoket), ATampon, Sinirli(AUzunluk), 0);
  if (N != SOCKET_ERROR) return N;
  return WSAGetLastError() == WSAEWOULDBLOCK ? SOKET_BEKLE : -1;
}

int64_t SoketGonder(TSoket ASoket, const char* AVeri, size_t AUzunluk) {
  const int N = send(Kol(ASoket), AVeri, Sinirli(AUzunluk), 0);
  if (N != SOCKET_ERROR) return N;
  return WSAGetLastError() == WSAEWOULDBLOCK ? SOKET_BEKLE : -1;
}

int64_t SoketGonderIki(TSoket ASoket, const char* ABir, size_t ABirUzunluk, const char* AIki, size_t AIkiUzunluk) {
  // both together at most INT_MAX bytes, the first piece first
  const size_t Bir = std::min(ABirUzunluk, static_cast<size_t>(INT_MAX));
  const size_t Iki = std::min(AIkiUzunluk, static_cast<size_t>(INT_MAX) - Bir);
  WSABUF Parcalar[2];
  DWORD Sayi = 0;
  if (Bir > 0) Parcalar[Sayi++] = {static_cast<ULONG>(Bir), const_cast<char*>(ABir)};
  if (Iki > 0 && Bir == ABirUzunluk) Parcalar[Sayi++] = {static_cast<ULONG>(Iki), const_cast<char*>(AIki)};
  DWORD Giden = 0;
  if (WSASend(Kol(ASoket), Parcalar, Sayi, &Giden, 0, nullptr, nullptr) == 0) return static_cast<int64_t>(Giden);
  return WSAGetLastError() == WSAEWOULDBLOCK ? SOKET_BEKLE : -1;
}

void GondermeyiKapat(TSoket ASoket) { shutdown(Kol(ASoket), SD_SEND); }

void SoketiUyandir(TSoket ASoket) {
  shutdown(Kol(ASoket), SD_BOTH);
  // shutdown alone does not end a receive already blocked in another thread
  // on every Windows; cancelling the handle's pending I/O does
  CancelIoEx(reinterpret_cast<HANDLE>(Kol(ASoket)), nullptr);
}

void IsParcacigiAdiVer(const char* AAd) {
  // SetThreadDescription exists from Windows 10 1607 on: looked up, not linked
  using TSetThreadDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
  static const auto Ver = [] {
    HMODULE Kernel32 = GetModuleHandleW(L"kernel32.dll");
    return Kernel32 ? reinterpret_cast<TSetThreadDescription>(
                          reinterpret_cast<void (*)()>(GetProcAddress(Kernel32, "SetThreadDescription")))
                    : nullptr;
  }();
  if (!Ver || !AAd) return;
  std::wstring Ad;
  for (const char* P = AAd; *P; ++P) Ad.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*P)));
  Ver(GetCurrentThread(), Ad.c_str());
}
