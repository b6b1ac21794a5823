// The command line of one process, read on demand for the "Ad" cell's
// tooltip (never by the sampler): on Linux the arguments of
// /proc/PID/cmdline, on Windows the full path of the process's image.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The platform's reading (linux/ or windows/ layer); empty when the process
// is gone, cannot be read or has none (a kernel thread).
std::u16string SurecKomutu(uint32_t APid);

// The text of a cmdline file's bytes: the arguments separated by single
// blanks (the NUL after each argument, a trailing one left out), every other
// control character shown as a blank, invalid UTF-8 replaced, at most
// SurecKomutuSiniri bytes read.
constexpr size_t SurecKomutuSiniri = 32768;
std::u16string SurecKomutuMetni(std::string_view AHam);
