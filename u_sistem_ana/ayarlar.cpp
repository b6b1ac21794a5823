// The program's paths and the meaning of its INI keys.
#include "u_sistem_ana/ayarlar.h"

#include <algorithm>

std::filesystem::path IniYolu(const std::filesystem::path& AProgram) {
  std::filesystem::path Yol = AProgram;
  Yol.replace_extension(".ini");
  return Yol;
}

std::filesystem::path WebKlasoru(const std::filesystem::path& AProgram) {
  return AProgram.parent_path() / "web";
}

TIni ProgramIniOku() { return TIni::DosyadanOku(IniYolu(ProgramYolu())); }

bool ListeCiftTamponOku(const TIni& AIni) { return AIni.Tamsayi("arayuz", "liste_cift_tampon", 1) == 1; }

int32_t YenileMsOku(const TIni& AIni) { return std::clamp(AIni.Tamsayi("genel", "yenile_ms", 1000), 250, 10000); }

bool HttpEtkinOku(const TIni& AIni) { return AIni.Tamsayi("http", "etkin", 1) == 1; }

std::u16string HttpBagOku(const TIni& AIni) { return AIni.Metin("http", "bag", u"127.0.0.1"); }

uint16_t HttpPortOku(const TIni& AIni) {
  return static_cast<uint16_t>(static_cast<uint32_t>(AIni.Tamsayi("http", "port", 5610)) & 0xFFFFu);
}

std::u16string HttpIzinliKokenOku(const TIni& AIni) { return AIni.Metin("http", "izinli_koken", u""); }
