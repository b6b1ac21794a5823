// The thin socket layer under the listener: the few operations it needs,
// with the same meaning on every system. linux/soket_linux.cpp implements
// them with POSIX sockets, windows/ with Windows Sockets 2. Nothing above this
// header knows which system it runs on.
//
// Errors are the platform's own numbers (errno on Linux, WSAGetLastError on
// Windows), as the listener shows them in its status text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A socket handle widened to 64 bits; SOKET_YOK (all bits set) = no socket.
using TSoket = int64_t;
constexpr TSoket SOKET_YOK = -1;

// What SoketAl and SoketGonder give on a non-blocking socket that has nothing
// to receive, or no room to send, right now.
constexpr int64_t SOKET_BEKLE = -2;

// A listen backlog above what the system allows gives the system's maximum
// (Linux cuts it to net.core.somaxconn; Windows takes SOMAXCONN, this same
// value, as "the provider's maximum").
constexpr int32_t EN_BUYUK_BIRIKME = 0x7FFFFFFF;

// The platform's number for "address already in use" (EADDRINUSE 98 on
// Linux, WSAEADDRINUSE 10048 on Windows).
extern const int32_t HATA_ADRES_KULLANIMDA;

// Starts the socket library for this thread's use (WSAStartup 2.2 on
// Windows; nothing on Linux). Each true result is paired with one
// SoketKutuphanesiBitir.
bool SoketKutuphanesiBaslat();
void SoketKutuphanesiBitir();

// Error code of the last failed call of this thread.
int32_t SonSoketHatasi();
// Whether the error says the process or the system ran out of descriptors,
// handles or buffers (EMFILE, ENFILE, ENOBUFS, ENOMEM; WSAEMFILE, WSAENOBUFS):
// waiting helps, retrying at once does not.
bool KaynakTukendiMi(int32_t AHata);
// How many descriptors this process may hold open (the soft RLIMIT_NOFILE on
// Linux); SIZE_MAX where sockets count against no such limit (Windows).
size_t TanimlayiciSiniri();
// Raises that limit to at least AEnAz where the system lets this process (the
// soft limit up to the hard one; the hard one too with the privilege to);
// the limit now. For tests that open thousands of connections.
size_t TanimlayiciSiniriniArtir(size_t AEnAz);

// A new IPv4 TCP stream socket, or SOKET_YOK.
TSoket SoketAc();
// Closes the handle; SOKET_YOK is ignored.
void SoketKapat(TSoket ASoket);
// Closes the handle at once, dropping whatever it has not yet sent: the peer
// gets a reset, and the system keeps nothing for a peer that stopped reading.
void SoketiKes(TSoket ASoket);
// Puts the socket in non-blocking mode; true on success.
bool EngellemesizYap(TSoket ASoket);

// inet_addr of the bytes: the IPv4 address in host byte order; all ones
// (0xFFFFFFFF) for a text that is not a dotted address (a host name, an empty
// text). No name is looked up.
uint32_t AdresCoz(const std::string& AMetin);

// Keeps any other socket from binding the same address and port while this
// one is open, yet lets a restarted program bind while connections of its
// predecessor linger (SO_EXCLUSIVEADDRUSE on Windows; on Linux SO_REUSEADDR,
// never SO_REUSEPORT, since Linux refuses a second bind by default). The
// result is not reported.
void TekBaglamaAyarla(TSoket ASoket);
// bind to the host-order address and port; true on success.
bool SoketBagla(TSoket ASoket, uint32_t AAdres, uint16_t APort);
// listen with the given backlog; true on success.
bool SoketDinle(TSoket ASoket, int32_t ABirikme);
// The local port a bound socket got (for port 0); 0 on failure.
uint16_t SoketYerelPort(TSoket ASoket);

// select for readability: > 0 ready, 0 time-out, < 0 error.
int32_t OkunabilirBekle(TSoket ASoket, int32_t AMs);

// One socket of a wait over many: what is waited for, and what was found.
struct TSoketBekleme {
  TSoket FSoket = SOKET_YOK;
  bool FOkuma = false;  // data, the peer's end, or a connection to accept
  bool FYazma = false;  // room to send
  bool FHazir = false;  // set by the wait: what was waited for, an error or a hang-up
};
// poll (WSAPoll on Windows) over all of them, at most AMs milliseconds
// (< 0: until one is ready): the count of ready sockets, 0 on time-out, < 0
// on error.
int32_t SoketleriBekle(TSoketBekleme* ASoketler, size_t ASayi, int32_t AMs);

// A wake-up for a wait over sockets from another thread: a handle that
// SoketleriBekle watches for reading like a socket, and that turns readable,
// and stays so, once UyandiriciTetikle was called (an eventfd on Linux; on
// Windows a UDP socket on the loopback address that sends itself a
// datagram). SOKET_YOK when the system gives none.
TSoket UyandiriciAc();
// From any thread; harmless when repeated.
void UyandiriciTetikle(TSoket AUyandirici);
void UyandiriciKapat(TSoket AUyandirici);

// accept without the peer's address; SOKET_YOK on failure (SonSoketHatasi
// tells why). AEngellemesiz: the new socket is non-blocking.
TSoket SoketKabul(TSoket ADinleyici, bool AEngellemesiz = false);
// Connects to a host-order IPv4 address (tests and benchmarks); true on success.
bool SoketBaglan(TSoket ASoket, uint32_t AAdres, uint16_t APort);
// The same for a non-blocking socket: 1 connected at once, 0 under way (room
// to send says it is done; a failure shows in the send), -1 failed.
int32_t SoketBaglanmayaBasla(TSoket ASoket, uint32_t AAdres, uint16_t APort);

// SO_RCVTIMEO / SO_SNDTIMEO in milliseconds (> 0); results ignored.
void AlmaSuresiAyarla(TSoket ASoket, int32_t AMs);
void GondermeSuresiAyarla(TSoket ASoket, int32_t AMs);
// recv / send: count of bytes, 0 when the peer closed, SOKET_BEKLE when a
// non-blocking socket would wait (a blocking one's time-out may give it too),
// another value < 0 on error.
// Sending never raises a signal.
int64_t SoketAl(TSoket ASoket, char* ATampon, size_t AUzunluk);
int64_t SoketGonder(TSoket ASoket, const char* AVeri, size_t AUzunluk);
// The same for two pieces sent as one (a head and a body kept apart): the
// count is of both together, the first piece's bytes going first. Either may
// be empty, not both.
int64_t SoketGonderIki(TSoket ASoket, const char* ABir, size_t ABirUzunluk, const char* AIki, size_t AIkiUzunluk);
// shutdown of the sending side (SD_SEND / SHUT_WR); result ignored.
void GondermeyiKapat(TSoket ASoket);
// shutdown of both sides: a receive or send blocked in another thread returns
// at once. The handle stays open; its owner still closes it.
void SoketiUyandir(TSoket ASoket);

// Debugger / process-list name of the calling thread; ignored where the
// system has none.
void IsParcacigiAdiVer(const char* AAd);
