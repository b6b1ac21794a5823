// A 32-bit top-down DIB with a memory DC: what a test draws or prints a
// window into, read back pixel by pixel and saved as a BMP file to look at.
// GDI leaves the alpha byte at 0: only the colour bytes are compared.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "u_sistem_ana/grafik.h"

class TDib {
 public:
  TDib(int AW, int AH) : FW(AW), FH(AH) {
    BITMAPINFO B{};
    B.bmiHeader.biSize = sizeof B.bmiHeader;
    B.bmiHeader.biWidth = AW;
    B.bmiHeader.biHeight = -AH;  // top-down: row 0 first
    B.bmiHeader.biPlanes = 1;
    B.bmiHeader.biBitCount = 32;
    B.bmiHeader.biCompression = BI_RGB;
    FResim = CreateDIBSection(nullptr, &B, DIB_RGB_COLORS, reinterpret_cast<void**>(&FBitler), nullptr, 0);
    FTuval = CreateCompatibleDC(nullptr);
    FEski = SelectObject(FTuval, FResim);
  }
  ~TDib() {
    SelectObject(FTuval, FEski);
    DeleteDC(FTuval);
    DeleteObject(FResim);
  }
  TDib(const TDib&) = delete;
  TDib& operator=(const TDib&) = delete;
  HDC Tuval() const { return FTuval; }
  int W() const { return FW; }
  int H() const { return FH; }
  TRenk Piksel(int AX, int AY) const {
    GdiFlush();
    const uint32_t V = FBitler[static_cast<size_t>(AY) * static_cast<size_t>(FW) + static_cast<size_t>(AX)];
    return TRenk{static_cast<uint8_t>(V >> 16), static_cast<uint8_t>(V >> 8), static_cast<uint8_t>(V)};
  }
  // a bottom-up 32-bit BMP of the pixels
  bool Kaydet(const std::string& AYol) const {
    GdiFlush();
    FILE* D = std::fopen(AYol.c_str(), "wb");
    if (!D) return false;
    const uint32_t Boyut = static_cast<uint32_t>(FW) * static_cast<uint32_t>(FH) * 4;
    BITMAPFILEHEADER Dosya{};
    Dosya.bfType = 0x4D42;  // "BM"
    Dosya.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    Dosya.bfSize = Dosya.bfOffBits + Boyut;
    BITMAPINFOHEADER Bilgi{};
    Bilgi.biSize = sizeof Bilgi;
    Bilgi.biWidth = FW;
    Bilgi.biHeight = -FH;
    Bilgi.biPlanes = 1;
    Bilgi.biBitCount = 32;
    Bilgi.biCompression = BI_RGB;
    bool Tamam = std::fwrite(&Dosya, sizeof Dosya, 1, D) == 1 && std::fwrite(&Bilgi, sizeof Bilgi, 1, D) == 1 &&
                 std::fwrite(FBitler, Boyut, 1, D) == 1;
    Tamam = std::fclose(D) == 0 && Tamam;
    return Tamam;
  }

 private:
  int FW, FH;
  HBITMAP FResim = nullptr;
  HDC FTuval = nullptr;
  HGDIOBJ FEski = nullptr;
  uint32_t* FBitler = nullptr;
};
