// Termination of the selected process after confirmation. The flow is plain
// code; the message box and the system's process control are handed in, so
// the same flow runs on every platform and under test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_olcum/anlik.h"

enum class TKutuTuru { Bilgi, Soru, Hata };
// A modal message box. Bilgi and Hata: information or error icon, OK button.
// Soru: warning icon, Yes and No buttons, No the default. Returns true when
// the user answered Yes (only meaningful for Soru).
using TMesajKutusu = std::function<bool(TKutuTuru ATur, std::u16string_view AMetin, std::u16string_view ABaslik)>;

// The system's process control for one termination.
class TSurecDenetimi {
 public:
  virtual ~TSurecDenetimi() = default;
  // Opens the process of the record with the right to terminate it and no
  // more. On failure returns false and the system's error text in AHata.
  virtual bool Ac(const TSurecAnlik& AKayit, std::u16string& AHata) = 0;
  // Opens the process of the record with the right to change its priority,
  // with the same check that the PID still means the process recorded.
  virtual bool OncelikIcinAc(const TSurecAnlik& AKayit, std::u16string& AHata) = 0;
  // Terminates the opened process. On failure returns false and the error text.
  virtual bool Sonlandir(std::u16string& AHata) = 0;
  // Asks the opened process to end: SIGTERM on Linux; on Windows WM_CLOSE to
  // its top-level windows, or termination when it has none.
  virtual bool NazikSonlandir(std::u16string& AHata) = 0;
  // Sets the priority of the process opened by OncelikIcinAc: a nice value
  // on Linux, a priority class on Windows.
  virtual bool OncelikAyarla(int32_t ADeger, std::u16string& AHata) = 0;
  // Releases what a successful Ac opened.
  virtual void Kapat() = 0;
};

// The platform's process control (linux/ or windows/ layer).
std::unique_ptr<TSurecDenetimi> SurecDenetimiOlustur();

// The button's flow: nothing without a valid selection (ASecili outside
// ASatirlar); PID 4 or less: the information box "Sistem süreci
// sonlandırılamaz."; otherwise the confirmation, then open, terminate and
// close, each failure reported by an error box. The record is copied first,
// so rows rebuilt while a box is open do not change which process is meant.
void SureciSonlandir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                     const TMesajKutusu& AKutu);
// The same flow for the row menu's "Sonlandır": its own question, then
// NazikSonlandir in place of Sonlandir.
void SureciNazikSonlandir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, TSurecDenetimi& ADenetim,
                          const TMesajKutusu& AKutu);
// The same flow for a new priority ADeger, named ADegerAdi in the question:
// "Sistem sürecinin önceliği değiştirilemez." for PID 4 or less, the
// question, OncelikIcinAc, OncelikAyarla and Kapat, each failure reported.
void SurecOnceliginiDegistir(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASecili, int32_t ADeger,
                             std::u16string_view ADegerAdi, TSurecDenetimi& ADenetim, const TMesajKutusu& AKutu);

// The system's error message as shown: trailing characters of code 32 or
// below and trailing full stops removed.
std::u16string HataMetniKirp(std::u16string_view AMetin);
