// POSIX sockets behind soket.h.
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstring>
#include <utility>
#include <vector>

#include "u_sistem_http/soket.h"

const int32_t HATA_ADRES_KULLANIMDA = EADDRINUSE;

namespace {
int Tanitici(TSoket ASoket) { return static_cast<int>(ASoket); }

void SureAyarla(TSoket ASoket, int ASecenek, int32_t AMs) {
  timeval Sure{};
  Sure.tv_sec = AMs / 1000;
  Sure.tv_usec = static_cast<suseconds_t>((AMs % 1000) * 1000);
  setsockopt(Tanitici(ASoket), SOL_SOCKET, ASecenek, &Sure, sizeof Sure);
}

sockaddr_in AdresYap(uint32_t AAdres, uint16_t APort) {
  sockaddr_in Adres{};
  Adres.sin_family = AF_INET;
  Adres.sin_port = htons(APort);
  Adres.sin_addr.s_addr = htonl(AAdres);
  return Adres;
}
}  // namespace

bool SoketKutuphanesiBaslat() { return true; }
void SoketKutuphanesiBitir() {}

int32_t SonSoketHatasi() { return errno; }

bool KaynakTukendiMi(int32_t AHata) {
  return AHata == EMFILE || AHata == ENFILE || AHata == ENOBUFS || AHata == ENOMEM;
}

size_t TanimlayiciSiniri() {
  rlimit L{};
  if (getrlimit(RLIMIT_NOFILE, &L) != 0 || L.rlim_cur == RLIM_INFINITY) return SIZE_MAX;
  return static_cast<size_t>(L.rlim_cur);
}

size_t TanimlayiciSiniriniArtir(size_t AEnAz) {
  rlimit L{};
  if (getrlimit(RLIMIT_NOFILE, &L) != 0 || L.rlim_cur == RLIM_INFINITY || L.rlim_cur >= AEnAz)
    return TanimlayiciSiniri();
  rlimit Yeni = L;
  Yeni.rlim_cur = AEnAz;
  if (Yeni.rlim_max != RLIM_INFINITY && Yeni.rlim_max < AEnAz) Yeni.rlim_max = AEnAz;
  if (setrlimit(RLIMIT_NOFILE, &Yeni) != 0 && L.rlim_max != RLIM_INFINITY && L.rlim_cur < L.rlim_max) {
    // without the privilege: as far as the hard limit goes
    L.rlim_cur = L.rlim_max;
    setrlimit(RLIMIT_NOFILE, &L);
  }
  return TanimlayiciSiniri();
}

TSoket SoketAc() {
  // close-on-exec, so a program started by this one inherits no listener
  int T = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
  return T < 0 ? SOKET_YOK : static_cast<TSoket>(T);
}

void SoketKapat(TSoket ASoket) {
  if (ASoket != SOKET_YOK) close(Tanitici(ASoket));
}

void SoketiKes(TSoket ASoket) {
  if (ASoket == SOKET_YOK) return;
  // a linger time of 0 turns the close into a reset
  linger L{};
  L.l_onoff = 1;
  L.l_linger = 0;
  setsockopt(Tanitici(ASoket), SOL_SOCKET, SO_LINGER, &L, sizeof L);
  close(Tanitici(ASoket));
}

bool EngellemesizYap(TSoket ASoket) {
  int Bayrak = fcntl(Tanitici(ASoket), F_GETFL);
  return Bayrak >= 0 && fcntl(Tanitici(ASoket), F_SETFL, Bayrak | O_NONBLOCK) == 0;
}

uint32_t AdresCoz(const std::string& AMetin) {
  // inet_addr stops at an embedded NUL; a text holding one is not an address
  if (AMetin.find('\0') != std::string::npos) return 0xFFFFFFFFu;
  return ntohl(inet_addr(AMetin.c_str()));
}

void TekBaglamaAyarla(TSoket ASoket) {
  int Bir = 1;
  setsockopt(Tanitici(ASoket), SOL_SOCKET, SO_REUSEADDR, &Bir, sizeof Bir);
}

bool SoketBagla(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  // Linux lets a socket bind the limited broadcast address, which inet_addr
  // also gives for every text that is not an address; nobody could connect
  // to it. Windows refuses it, and so do we.
  if (AAdres == 0xFFFFFFFFu) {
    errno = EADDRNOTAVAIL;
    return false;
  }
  sockaddr_in Adres = AdresYap(AAdres, APort);
  return bind(Tanitici(ASoket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) == 0;
}

bool SoketDinle(TSoket ASoket, int32_t ABirikme) { return listen(Tanitici(ASoket), ABirikme) == 0; }

uint16_t SoketYerelPort(TSoket ASoket) {
  sockaddr_in Adres{};
  socklen_t Boy = sizeof Adres;
  if (getsockname(Tanitici(ASoket), reinterpret_cast<sockaddr*>(&Adres), &Boy) != 0) return 0;
  return ntohs(Adres.sin_port);
}

int32_t OkunabilirBekle(TSoket ASoket, int32_t AMs) {
  // poll instead of select: the same answer, without select's limit on
  // descriptor numbers
  pollfd P{};
  P.fd = Tanitici(ASoket);
  P.events = POLLIN;
  int Sonuc = poll(&P, 1, AMs);
  if (Sonuc > 0 && (P.revents & POLLNVAL)) return -1;
  return Sonuc;
}

int32_t SoketleriBekle(TSoketBekleme* ASoketler, size_t ASayi, int32_t AMs) {
  // kept between calls: the listener waits this way many times a second
  thread_local std::vector<pollfd> P;
  P.resize(ASayi);
  for (size_t I = 0; I < ASayi; ++I) {
    P[I].fd = Tanitici(ASoketler[I].FSoket);
    P[I].events = static_cast<short>((ASoketler[I].FOkuma ? POLLIN : 0) | (ASoketler[I].FYazma ? POLLOUT : 0));
    P[I].revents = 0;
  }
  int Sonuc;
  do Sonuc = poll(P.data(), static_cast<nfds_t>(ASayi), AMs < 0 ? -1 : AMs);
  while (Sonuc < 0 && errno == EINTR);
  for (size_t I = 0; I < ASayi; ++I) ASoketler[I].FHazir = Sonuc > 0 && P[I].revents != 0;
  return Sonuc;
}

TSoket UyandiriciAc() {
  const int T = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  return T < 0 ? SOKET_YOK : static_cast<TSoket>(T);
}

void UyandiriciTetikle(TSoket AUyandirici) {
  if (AUyandirici == SOKET_YOK) return;
  const uint64_t Bir = 1;
  // a counter at its limit fails the write, and is readable all the same
  [[maybe_unused]] const ssize_t N = write(Tanitici(AUyandirici), &Bir, sizeof Bir);
}

void UyandiriciKapat(TSoket AUyandirici) { SoketKapat(AUyandirici); }

TSoket SoketKabul(TSoket ADinleyici, bool AEngellemesiz) {
  int T = accept4(Tanitici(ADinleyici), nullptr, nullptr, SOCK_CLOEXEC | (AEngellemesiz ? SOCK_NONBLOCK : 0));
  return T < 0 ? SOKET_YOK : static_cast<TSoket>(T);
}

bool SoketBaglan(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  sockaddr_in Adres = AdresYap(AAdres, APort);
  return connect(Tanitici(ASoket), reinterpret_cast<const sockaddr*>(&Adres), sizeof Adres) == 0;
}

int32_t SoketBaglanmayaBasla(TSoket ASoket, uint32_t AAdres, uint16_t APort) {
  if (SoketBaglan(ASoket, AAdres, APort)) return 1;
  return errno == EINPROGRESS ? 0 : -1;
}

void AlmaSuresiAyarla(TSoket ASoket, int32_t AMs) { SureAyarla(ASoket, SO_RCVTIMEO, AMs); }
void GondermeSuresiAyarla(TSoket ASoket, int32_t AMs) { SureAyarla(ASoket, SO_SNDTIMEO, AMs); }

int64_t SoketAl(TSoket ASoket, char* ATampon, size_t AUzunluk) {
  ssize_t N;
  do N = recv(Tanitici(ASoket), ATampon, AUzunluk, 0);
  while (N < 0 && errno == EINTR);
  if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return SOKET_BEKLE;
  return N;
}

int64_t SoketGonder(TSoket ASoket, const char* AVeri, size_t AUzunluk) {
  ssize_t N;
  // MSG_NOSIGNAL: a peer that went away gives EPIPE here, not SIGPIPE
  do N = send(Tanitici(ASoket), AVeri, AUzunluk, MSG_NOSIGNAL);
  while (N < 0 && errno == EINTR);
  if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return SOKET_BEKLE;
  return N;
}

int64_t SoketGonderIki(TSoket ASoket, const char* ABir, size_t ABirUzunluk, const char* AIki, size_t AIkiUzunluk) {
  iovec Parcalar[2];
  msghdr Ileti{};
  Ileti.msg_iov = Parcalar;
  for (const auto& [Veri, Uzunluk] : {std::pair{ABir, ABirUzunluk}, std::pair{AIki, AIkiUzunluk}})
    if (Uzunluk > 0) Parcalar[Ileti.msg_iovlen++] = {const_cast<char*>(Veri), Uzunluk};
  ssize_t N;
  do N = sendmsg(Tanitici(ASoket), &Ileti, MSG_NOSIGNAL);
  while (N < 0 && errno == EINTR);
  if (N < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return SOKET_BEKLE;
  return N;
}

void GondermeyiKapat(TSoket ASoket) { shutdown(Tanitici(ASoket), SHUT_WR); }
void SoketiUyandir(TSoket ASoket) { shutdown(Tanitici(ASoket), SHUT_RDWR); }

void IsParcacigiAdiVer(const char* AAd) {
  // Linux keeps at most 15 characters; "tarvelo_http" fits
  char Ad[16] = {};
  std::strncpy(Ad, AAd, sizeof Ad - 1);
  pthread_setname_np(pthread_self(), Ad);
}
