// The diagnostic trace of the process list: one time-stamped line per event,
// appended to the file named by TARVELO_TANI, the file opened and closed for
// every line. The trace only observes; the front-end calls the writer from
// its list's events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// "%10d %s" + CR LF
std::string TaniSatiri(int32_t ATik, std::string_view AMetin);
// upper-case hexadecimal, no prefix, no padding
std::string OnaltiliMetin(uint64_t ADeger);

// The event texts.
std::string TaniBoya(uint64_t AW);                         // "WM_PAINT w=%x"
std::string TaniArkaPlan(uint64_t AW);                     // "WM_ERASEBKGND w=%x"
std::string TaniYazdir(uint64_t AW, uint64_t AL);          // "WM_PRINTCLIENT w=%x l=%x"
std::string TaniYazdirBitti();                             // "WM_PRINTCLIENT bitti"
std::string TaniSatirSayisi(int64_t ASayi, uint64_t ABayrak);  // "LVM_SETITEMCOUNT %d bayrak=%x"
std::string TaniOzelCizim(uint32_t AAsama, uint64_t AHdc);  // "NM_CUSTOMDRAW asama=%x hdc=%x"
std::string TaniHucreIstegi(int32_t AOge, int32_t AAlt);    // "LVN_GETDISPINFOW oge=%d alt=%d"
std::string TaniOnbellekIpucu();                           // "LVN_ODCACHEHINT"
std::string TaniOnData(int32_t ASatir);                    // "OnData %d"

// The system's 32-bit millisecond tick counter, as a signed 32-bit number
// (negative after about 24.8 days of uptime).
int32_t TaniTiki();

// Appends one line to ADosya, creating it when missing; opened, written and
// closed every time. Throws std::system_error (a std::runtime_error with the
// operating system's error code and text) when any step fails.
void TaniYaz(const std::filesystem::path& ADosya, std::string_view AMetin, int32_t ATik);
void TaniYaz(const std::filesystem::path& ADosya, std::string_view AMetin);  // tick: TaniTiki()

// The form's trace: off with an empty path. The first failed line is reported
// once through the callback (the front-end shows it) and ends the trace, so a
// broken file does not stop the list from painting or repeat the report.
class TTaniYazici {
 public:
  using THataBildirimi = std::function<void(const std::string& AMetin)>;
  using TTikIslevi = std::function<int32_t()>;

  TTaniYazici() = default;
  TTaniYazici(std::filesystem::path ADosya, THataBildirimi ABildir, TTikIslevi ATik = TaniTiki);

  // Whether lines are written: a path was given and no line has failed.
  bool Acik() const { return FAcik; }
  // Writes one line when on; never throws.
  void Yaz(std::string_view AMetin);
  // The row-fetch line "OnData %d", only for rows 0 and 1.
  void SatirIstegi(int32_t ASatir);

 private:
  std::filesystem::path FDosya;
  THataBildirimi FBildir;
  TTikIslevi FTik;
  bool FAcik = false;
};

// The path from the environment variable TARVELO_TANI; empty when unset.
std::filesystem::path TaniDosyasi();
