// Whole-file reads for the Linux readers: the parsers take the text, these
// fetch it. /proc and /sys files report a size of 0, so they are read until
// the end rather than by their size.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <string>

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
