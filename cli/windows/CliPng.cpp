// PNG through the Windows Imaging Component, the system's own encoder.

#include "cli/CliPng.h"

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "cli/windows/ComScope.h"

namespace {

// Releases a COM interface when it goes.
template <typename T>
class TComRef {
 public:
  TComRef() = default;
  ~TComRef() {
    // Still null when the call that should have filled it failed.
    if (FObject) FObject->Release();
  }
  // A copy would release the same interface twice.
  TComRef(const TComRef&) = delete;
  TComRef& operator=(const TComRef&) = delete;
  // For a creating call to fill, once per object: a second fill would overwrite the pointer
  // without releasing the first interface.
  T** Out() { return &FObject; }
  T* operator->() const { return FObject; }
  T* Get() const { return FObject; }

 private:
  T* FObject = nullptr;
};

void Check(HRESULT Result, const char* Step) {
  // Only failure codes raise; S_FALSE and the other success codes pass.
  if (FAILED(Result)) throw std::runtime_error(std::string("cannot make the PNG image: ") + Step + " failed");
}

}  // namespace

std::string FormatPng(const TQRCodeSymbol& Symbol, std::int32_t ModulePixels) {
  // Declared before every TComRef, so it is destroyed last, when the interfaces are already
  // released.
  const TComScope Com(COINIT_MULTITHREADED);
  const std::size_t Width = static_cast<std::size_t>(Symbol.Columns()) * static_cast<std::size_t>(ModulePixels);
  const std::size_t Height = static_cast<std::size_t>(Symbol.Rows()) * static_cast<std::size_t>(ModulePixels);
  // Rows are rounded up to whole bytes: 29 columns at 4 pixels make 116 pixels, and (116 + 7) / 8
  // gives 15 bytes.
  const std::size_t Stride = (Width + 7) / 8;
  // Packed, one bit per pixel, most significant first; 0 black, 1 white.
  std::vector<BYTE> Pixels(Stride * Height, 0);
  // The buffer starts all black, so only light pixels set a bit: X = 10 sets 0x20 in the row's
  // byte 1. The padding bits at a row's end stay 0.
  for (std::size_t Y = 0; Y < Height; ++Y)
    for (std::size_t X = 0; X < Width; ++X)
      if (!Symbol.GetIsBlack(static_cast<std::int32_t>(Y / static_cast<std::size_t>(ModulePixels)),
                             static_cast<std::int32_t>(X / static_cast<std::size_t>(ModulePixels))))
        Pixels[Y * Stride + X / 8] = static_cast<BYTE>(Pixels[Y * Stride + X / 8] | (0x80 >> (X % 8)));

  TComRef<IWICImagingFactory> Factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(Factory.Out())),
        "the imaging component");
  TComRef<IStream> Stream;
  // TRUE lets the stream free its memory on its last release, so the handle fetched below is not
  // freed here.
  Check(CreateStreamOnHGlobal(nullptr, TRUE, Stream.Out()), "the memory stream");
  TComRef<IWICBitmapEncoder> Encoder;
  Check(Factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, Encoder.Out()), "the PNG encoder");
  Check(Encoder->Initialize(Stream.Get(), WICBitmapEncoderNoCache), "the encoder's start");
  TComRef<IWICBitmapFrameEncode> Frame;
  Check(Encoder->CreateNewFrame(Frame.Out(), nullptr), "the frame");
  Check(Frame->Initialize(nullptr), "the frame's start");
  Check(Frame->SetSize(static_cast<UINT>(Width), static_cast<UINT>(Height)), "the size");
  WICPixelFormatGUID Format = GUID_WICPixelFormatBlackWhite;
  Check(Frame->SetPixelFormat(&Format), "the pixel format");
  // SetPixelFormat may put the nearest format it supports into Format instead of failing; the rows
  // packed above fit only the one-bit format.
  if (!IsEqualGUID(Format, GUID_WICPixelFormatBlackWhite))
    throw std::runtime_error("cannot make the PNG image: no 1-bit format");
  Check(Frame->WritePixels(static_cast<UINT>(Height), static_cast<UINT>(Stride), static_cast<UINT>(Pixels.size()),
                           Pixels.data()),
        "the pixels");
  // The frame must be committed before the encoder, and both before the stream is read.
  Check(Frame->Commit(), "the frame's end");
  Check(Encoder->Commit(), "the encoder's end");

  HGLOBAL Memory = nullptr;
  Check(GetHGlobalFromStream(Stream.Get(), &Memory), "the memory");
  STATSTG Status{};
  // The length is asked of the stream because the memory block can be larger than what was
  // written.
  Check(Stream->Stat(&Status, STATFLAG_NONAME), "the length");
  const void* Data = GlobalLock(Memory);
  if (!Data) throw std::runtime_error("cannot make the PNG image: the memory is gone");
  // Copied while the memory is locked and the stream still owns it.
  std::string Bytes(static_cast<const char*>(Data), static_cast<std::size_t>(Status.cbSize.QuadPart));
  GlobalUnlock(Memory);
  return Bytes;
}
