// The command line of a process on Windows: the full path of its image,
// which a process with the limited query right gives without reading the
// other process's memory.
#include <windows.h>

#include "../surec_komutu.h"

#include <vector>

std::u16string SurecKomutu(uint32_t APid) {
  // PROCESS_QUERY_LIMITED_INFORMATION: granted for most processes of other
  // users too, and enough for the image name
  HANDLE Kol = OpenProcess(0x1000, FALSE, APid);
  if (!Kol) return {};
  std::vector<wchar_t> Tampon(32768);
  DWORD Boy = static_cast<DWORD>(Tampon.size());
  std::u16string Sonuc;
  if (QueryFullProcessImageNameW(Kol, 0, Tampon.data(), &Boy))
    Sonuc.assign(reinterpret_cast<const char16_t*>(Tampon.data()), Boy);
  CloseHandle(Kol);
  return Sonuc;
}
