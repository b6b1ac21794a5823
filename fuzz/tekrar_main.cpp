// Without libFuzzer: runs every file given, or every file in the folders
// given, through the fuzz target once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

// C linkage gives the target the unmangled name that libFuzzer's own driver calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AVeri, size_t ABoy);

namespace {
int DosyaCalistir(const std::filesystem::path& AYol) {
  std::ifstream Dosya(AYol, std::ios::binary);
  if (!Dosya) {
    std::fprintf(stderr, "okunamadı: %s\n", AYol.string().c_str());
    return 1;
  }
  // The extra parentheses keep this from parsing as a function declaration; an empty file still
  // reaches the target, with size 0.
  const std::string Veri((std::istreambuf_iterator<char>(Dosya)), std::istreambuf_iterator<char>());
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(Veri.data()), Veri.size());
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  int Hata = 0, Sayi = 0;
  for (int I = 1; I < argc; ++I) {
    std::error_code H;
    // With the error code, a missing path yields false instead of throwing, and DosyaCalistir then
    // reports it.
    if (std::filesystem::is_directory(argv[I], H)) {
      for (const auto& Oge : std::filesystem::directory_iterator(argv[I]))
        if (Oge.is_regular_file()) Hata |= DosyaCalistir(Oge.path()), ++Sayi;
    } else {
      // Unreadable files count too; one makes the exit code 1, yet the rest still run.
      Hata |= DosyaCalistir(argv[I]), ++Sayi;
    }
  }
  std::printf("%d girdi çalıştırıldı\n", Sayi);
  return Hata;
}
