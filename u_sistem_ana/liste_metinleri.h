// Cell texts of the three lists (processes, network adapters, volumes), the
// drive type texts and the fixed texts of process termination.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "u_sistem_olcum/anlik.h"

// Process list, columns 0..9: name, PID, processor share "%.1f", working set
// and private memory (BoyutMetni), threads, handles, session, disk read +
// write per second (HizMetni), owner; "—" for a figure or an owner the system
// does not give. Any other column gives the empty text.
std::u16string SurecHucresi(const TSurecAnlik& AS, int32_t ASutun);
// The same for row ASatir of ASatirlar; a row beyond the array gives the empty
// text (the row stays blank).
std::u16string SurecHucresi(const std::vector<TSurecAnlik>& ASatirlar, int32_t ASatir, int32_t ASutun);

// Network list, columns 0..8: name, "Bağlı"/"Bağlı değil", link speed, IP,
// incoming and outgoing rate (HizMetni), totals (BoyutMetni), MAC.
std::u16string AgHucresi(const TAgAnlik& AA, int32_t ASutun);
std::u16string AgHucresi(const std::vector<TAgAnlik>& AAglar, int32_t ASatir, int32_t ASutun);
// "%.0f Mbit/sn" below 1e9 bits per second, else "%.0f Gbit/sn"
std::u16string BaglantiHiziMetni(uint64_t AHiz);

// Disk list, columns 0..6: root, label, file system, type text, size, free,
// used percent (DoluYuzdesi, "%.0f"); sizes "—" and the percent empty when
// the volume is not ready.
std::u16string DiskHucresi(const TDiskAnlik& AD, int32_t ASutun);
std::u16string DiskHucresi(const std::vector<TDiskAnlik>& ADiskler, int32_t ASatir, int32_t ASutun);
// The used share of a ready volume as df computes it: used = total − all
// free blocks (ToplamBos, never below Bos), share = used × 100 / (used +
// free to the user), so blocks reserved for the administrator count as
// used. Without a reserve this is (total − free) / total. None for a volume
// that is not ready, has no size, or has neither used nor available space.
std::optional<double> DoluYuzdesi(const TDiskAnlik& AD);
// "Çıkarılabilir", "Yerel disk", "Ağ sürücüsü", "CD/DVD", "RAM disk", else "Bilinmiyor"
std::u16string_view DiskTuruMetni(uint32_t ATur);

// The tooltip of a list cell: the whole text when the cell shows it cut off,
// followed by AEk on a line of its own when AEk (the "Ad" cell's command
// line) is not empty and says more than the text; empty: no tooltip.
std::u16string HucreIpucu(std::u16string_view AMetin, bool AKesik, std::u16string_view AEk);

// What the tooltip of a process cell adds to its text: for "Disk G/Ç" the
// read and the write rate on lines of their own; empty for other columns
// and for a process without a figure.
std::u16string SurecIpucuEki(const TSurecAnlik& AS, int32_t ASutun);

// Texts of process termination.
inline constexpr std::u16string_view UygulamaBasligi = u"Tarvelo";
inline constexpr std::u16string_view SonlandirBasligi = u"Süreci sonlandır";
inline constexpr std::u16string_view SistemSureciMetni = u"Sistem süreci sonlandırılamaz.";
inline constexpr std::u16string_view AcilamadiMetni = u"Süreç açılamadı: ";
inline constexpr std::u16string_view SonlandirilamadiMetni = u"Sonlandırılamadı: ";
// "\"<name>\" (PID <pid>) sonlandırılsın mı?\r\n\r\nKaydedilmemiş veriler kaybolur."
std::u16string OnayMetni(const TSurecAnlik& AS);
// the row menu's "Sonlandır", which asks the process to end
// "\"<name>\" (PID <pid>) kapanmaya çağrılsın mı?\r\n\r\nSüreç kaydedilmemiş verilerini sorabilir."
std::u16string NazikOnayMetni(const TSurecAnlik& AS);
inline constexpr std::u16string_view OncelikBasligi = u"Önceliği değiştir";
inline constexpr std::u16string_view OncelikSistemMetni = u"Sistem sürecinin önceliği değiştirilemez.";
inline constexpr std::u16string_view OncelikDegismediMetni = u"Öncelik değiştirilemedi: ";
// "\"<name>\" (PID <pid>) önceliği \"<value>\" olsun mu?"
std::u16string OncelikOnayMetni(const TSurecAnlik& AS, std::u16string_view ADegerAdi);

// Column widths of the network and disk lists in a view AGorunum pixels
// wide: every column keeps its given width except the first, which takes
// what the others leave, so the last column ends at the view's edge, but
// never less than AIlkGerekli, the width that shows its whole texts. A view
// of no width yet keeps the given widths.
std::vector<int32_t> SutunGenislikleri(const std::vector<int32_t>& AVerilen, int32_t AGorunum, int32_t AIlkGerekli);
