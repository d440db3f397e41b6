#include "cli/CliPng.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

struct TPngOutput {
  std::string Bytes;
  char Message[256] = "";
};

extern "C" void AppendToOutput(png_structp Png, png_bytep Data, png_size_t Length) {
  static_cast<TPngOutput*>(png_get_io_ptr(Png))->Bytes.append(reinterpret_cast<const char*>(Data), Length);
}
extern "C" void FlushOutput(png_structp) {}

// libpng reports failures by a long jump back into WriteRows; the message
// is kept for the exception raised there.
extern "C" void OnPngError(png_structp Png, png_const_charp Message) {
  auto* Output = static_cast<TPngOutput*>(png_get_error_ptr(Png));
  std::snprintf(Output->Message, sizeof Output->Message, "%s", Message);
  png_longjmp(Png, 1);
}
extern "C" void OnPngWarning(png_structp, png_const_charp) {}

// Writes Rows (packed, one bit per pixel, most significant first) into
// Output; false when libpng failed. No object with a destructor lives in
// this frame across the jump.
bool WriteRows(TPngOutput& Output, png_uint_32 Width, std::vector<png_bytep>& Rows) {
  png_structp Png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &Output, OnPngError, OnPngWarning);
  if (!Png) return false;
  png_infop Info = png_create_info_struct(Png);
  if (!Info || setjmp(png_jmpbuf(Png))) {
    png_destroy_write_struct(&Png, Info ? &Info : nullptr);
    return false;
  }
  png_set_write_fn(Png, &Output, AppendToOutput, FlushOutput);
  png_set_IHDR(Png, Info, Width, static_cast<png_uint_32>(Rows.size()), 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(Png, Info);
  png_write_image(Png, Rows.data());
  png_write_end(Png, nullptr);
  png_destroy_write_struct(&Png, &Info);
  return true;
}

}  // namespace

std::string FormatPng(const TQRCodeSymbol& Symbol, std::int32_t ModulePixels) {
  const std::size_t Width = static_cast<std::size_t>(Symbol.Columns()) * static_cast<std::size_t>(ModulePixels);
  const std::size_t RowBytes = (Width + 7) / 8;
  // One packed row per module row, repeated ModulePixels times.
  std::vector<std::vector<png_byte>> ModuleRows(static_cast<std::size_t>(Symbol.Rows()),
                                                std::vector<png_byte>(RowBytes, 0));
  for (std::int32_t Row = 0; Row < Symbol.Rows(); ++Row) {
    std::vector<png_byte>& Packed = ModuleRows[static_cast<std::size_t>(Row)];
    for (std::size_t X = 0; X < Width; ++X)
      if (!Symbol.GetIsBlack(Row, static_cast<std::int32_t>(X / static_cast<std::size_t>(ModulePixels))))
        Packed[X / 8] = static_cast<png_byte>(Packed[X / 8] | (0x80 >> (X % 8)));
  }
  std::vector<png_bytep> Rows;
  Rows.reserve(ModuleRows.size() * static_cast<std::size_t>(ModulePixels));
  for (std::vector<png_byte>& Packed : ModuleRows)
    for (std::int32_t Repeat = 0; Repeat < ModulePixels; ++Repeat) Rows.push_back(Packed.data());
  TPngOutput Output;
  if (!WriteRows(Output, static_cast<png_uint_32>(Width), Rows))
    throw std::runtime_error(std::string("cannot make the PNG image: ") + Output.Message);
  return std::move(Output.Bytes);
}
