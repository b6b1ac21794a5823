// Whole-file reads for the Linux readers: the parsers take the text, these
// fetch it. /proc and /sys files report a size of 0, so they are read until
// the end rather than by their size.
#pragma once

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

// The file's text, at most AEnFazla bytes; nullopt when it cannot be opened
// or read (missing, access denied, or a /sys attribute with no value).
inline std::optional<std::string> DosyaMetni(const std::string& AYol, size_t AEnFazla = 1u << 20) {
  const int D = open(AYol.c_str(), O_RDONLY | O_CLOEXEC);
  if (D < 0) return std::nullopt;
  std::string Metin;
  char Parca[4096];
  for (;;) {
    const ssize_t N = read(D, Parca, sizeof Parca);
    if (N < 0) {
      close(D);
      return std::nullopt;
    }
    if (N == 0 || Metin.size() >= AEnFazla) break;
    Metin.append(Parca, static_cast<size_t>(N));
  }
  close(D);
  if (Metin.size() > AEnFazla) Metin.resize(AEnFazla);
  return Metin;
}

// A file kept open and read again from its start with pread. The kernel
// makes a /proc or /sys text afresh at offset 0, and the open (a walk of the
// path) is the costly part of a read, so the readers that run on every
// sample keep their files open.
class TKaliciDosya {
 public:
  explicit TKaliciDosya(std::string AYol = {}) : FYol(std::move(AYol)) {}
  ~TKaliciDosya() { Kapat(); }
  TKaliciDosya(const TKaliciDosya&) = delete;
  TKaliciDosya& operator=(const TKaliciDosya&) = delete;

  // The whole text into AMetin, at most AEnFazla bytes. False when the file
  // cannot be opened or read. An attribute without a value just now (EINVAL:
  // the speed of a link that is down) stays open; any other failed read
  // closes the file, so the next call opens the path afresh (a /sys folder
  // that was removed and made again).
  bool Oku(std::string& AMetin, size_t AEnFazla = 1u << 20) {
    if (FNo < 0 && (FNo = open(FYol.c_str(), O_RDONLY | O_CLOEXEC)) < 0) return false;
    if (AMetin.capacity() < 4096) AMetin.reserve(4096);
    size_t Boy = 0;
    for (;;) {
      AMetin.resize(std::min(AMetin.capacity(), AEnFazla));
      if (Boy == AMetin.size()) break;
      const ssize_t N = pread(FNo, AMetin.data() + Boy, AMetin.size() - Boy, static_cast<off_t>(Boy));
      if (N < 0) {
        if (errno != EINVAL) Kapat();
        AMetin.clear();
        return false;
      }
      Boy += static_cast<size_t>(N);
      if (N == 0 || Boy < AMetin.size()) break;
      if (AMetin.size() == AEnFazla) break;
      AMetin.reserve(AMetin.capacity() * 2);
    }
    AMetin.resize(Boy);
    return true;
  }
  void Kapat() {
    if (FNo >= 0) close(FNo);
    FNo = -1;
  }
  const std::string& Yol() const { return FYol; }

 private:
  std::string FYol;
  int FNo = -1;
};
