// What the row menu reads on Windows: the process's priority class and the
// full path of its image.
#include <windows.h>

#include "../surec_menusu.h"
#include "../surec_komutu.h"

std::vector<TOncelikDegeri> OncelikDegerleri(std::optional<int32_t>) {
  // the priority classes from the highest; raising to the real-time class
  // needs a privilege the system otherwise replaces by "Yüksek"
  return {{0x0100, u"Gerçek zamanlı"}, {0x0080, u"Yüksek"},           {0x8000, u"Normalin üstünde"},
          {0x0020, u"Normal"},         {0x4000, u"Normalin altında"}, {0x0040, u"Düşük"}};
}

std::optional<int32_t> SurecOnceligi(uint32_t APid) {
  // PROCESS_QUERY_LIMITED_INFORMATION
  HANDLE Kol = OpenProcess(0x1000, FALSE, APid);
  if (!Kol) return std::nullopt;
  const DWORD Sinif = GetPriorityClass(Kol);
  CloseHandle(Kol);
  if (Sinif == 0) return std::nullopt;
  return static_cast<int32_t>(Sinif);
}

// the command line Windows gives without reading the process's memory is
// the image path
std::u16string SurecYolu(uint32_t APid) { return SurecKomutu(APid); }
