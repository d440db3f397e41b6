/*
 * Draws a module grid as a grayscale picture and has zbar read it back. DecodeGrid paints the
 * modules and passes the pixels to DecodePixels, which also takes a ready picture. An empty
 * optional means that the scan failed, found nothing, or gave something other than a QR code as
 * its first symbol.
 */
#include "support/ZbarDecode.h"

#include <zbar.h>

#include <memory>
#include <vector>

std::optional<std::string> DecodeGrid(int Size, const std::function<bool(int, int)>& IsDark, int Border,
                                      int ModulePixels, TZbarData Data) {
  // The border counts on both sides: 21 modules with border 4 and 3 pixels each give (21+8)*3=87.
  // Pixels start white, so only dark modules are painted.
  const int Side = (Size + 2 * Border) * ModulePixels;
  std::vector<unsigned char> Pixels(static_cast<std::size_t>(Side) * static_cast<std::size_t>(Side), 255);
  for (int Row = 0; Row < Size; ++Row)
    for (int Column = 0; Column < Size; ++Column)
      if (IsDark(Row, Column))
        for (int Y = 0; Y < ModulePixels; ++Y)
          for (int X = 0; X < ModulePixels; ++X)
            Pixels[static_cast<std::size_t>((Row + Border) * ModulePixels + Y) * static_cast<std::size_t>(Side) +
                   static_cast<std::size_t>((Column + Border) * ModulePixels + X)] = 0;
  return DecodePixels(Side, Side, Pixels, Data);
}

std::optional<std::string> DecodePixels(int Width, int Height, const std::vector<unsigned char>& Pixels,
                                        TZbarData Data) {
  std::unique_ptr<zbar::zbar_image_scanner_t, void (*)(zbar::zbar_image_scanner_t*)> Scanner(
      zbar::zbar_image_scanner_create(), zbar::zbar_image_scanner_destroy);
  // Switching every symbology off has to come first, or it would undo the QR setting below.
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  // Raw bytes back, without any character set guessing, unless the text is asked for.
  zbar::zbar_image_scanner_set_config(Scanner.get(), zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY,
                                      Data == TZbarData::Raw ? 1 : 0);

  std::unique_ptr<zbar::zbar_image_t, void (*)(zbar::zbar_image_t*)> Image(zbar::zbar_image_create(),
                                                                           zbar::zbar_image_destroy);
  zbar::zbar_image_set_format(Image.get(), zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(Image.get(), static_cast<unsigned>(Width), static_cast<unsigned>(Height));
  // Without a cleanup handler zbar does not free the pixels; they stay the caller's and outlive
  // Image.
  zbar::zbar_image_set_data(Image.get(), Pixels.data(), Pixels.size(), nullptr);
  if (zbar::zbar_scan_image(Scanner.get(), Image.get()) <= 0) return std::nullopt;
  const zbar::zbar_symbol_t* Symbol = zbar::zbar_image_first_symbol(Image.get());
  if (!Symbol || zbar::zbar_symbol_get_type(Symbol) != zbar::ZBAR_QRCODE) return std::nullopt;
  // Copied by length, since raw data may contain zero bytes, and before Image releases the symbol.
  return std::string(zbar::zbar_symbol_get_data(Symbol), zbar::zbar_symbol_get_data_length(Symbol));
}
