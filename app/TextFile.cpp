#include "app/TextFile.h"

#include <algorithm>

#include <fstream>
#include <sstream>
#include <system_error>

#include "qrcode/TextCodec.h"

namespace {

constexpr char16_t EscapeBase = 0xDC80;

std::u16string WithCrLf(const std::u16string& Text) {
  std::u16string Out;
  Out.reserve(Text.size() + Text.size() / 16);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t C = Text[I];
    if (C == u'\r') {
      Out += u"\r\n";
      if (I + 1 < Text.size() && Text[I + 1] == u'\n') ++I;
    } else if (C == u'\n') {
      Out += u"\r\n";
    } else {
      Out.push_back(C);
    }
  }
  return Out;
}

// UTF-8 to UTF-16; bytes outside valid sequences become escaped code units.
std::u16string DecodeUTF8(const std::string& Bytes, std::size_t Start) {
  std::u16string Out;
  Out.reserve(Bytes.size() - std::min(Start, Bytes.size()));
  for (std::size_t I = Start; I < Bytes.size();) {
    char32_t C;
    std::size_t Length;
    if (DecodeUTF8Sequence(Bytes, I, C, Length)) {
      AppendUTF16(Out, C);
      I += Length;
    } else {
      Out.push_back(static_cast<char16_t>(EscapeBase + (static_cast<unsigned char>(Bytes[I]) - 0x80)));
      ++I;
    }
  }
  return Out;
}

// UTF-16 to UTF-8; escaped code units go back to their bytes, other unpaired
// surrogates become U+FFFD.
std::string EncodeUTF8(const std::u16string& Text) {
  std::string Out;
  Out.reserve(Text.size() * 3);
  for (std::size_t I = 0; I < Text.size(); ++I) {
    const char16_t U = Text[I];
    if (U >= 0xD800 && U <= 0xDBFF && I + 1 < Text.size() && Text[I + 1] >= 0xDC00 && Text[I + 1] <= 0xDFFF) {
      AppendUTF8(Out, 0x10000 + ((static_cast<char32_t>(U) - 0xD800) << 10) + (Text[I + 1] - 0xDC00));
      ++I;
    } else if (U >= EscapeBase && U <= EscapeBase + 0x7F) {
      Out.push_back(static_cast<char>(0x80 + (U - EscapeBase)));
    } else if (U >= 0xD800 && U <= 0xDFFF) {
      AppendUTF8(Out, 0xFFFD);
    } else {
      AppendUTF8(Out, U);
    }
  }
  return Out;
}

std::u16string DecodeUTF16(const std::string& Bytes, bool BigEndian) {
  std::u16string Out;
  Out.reserve(Bytes.size() / 2);
  for (std::size_t I = 2; I + 1 < Bytes.size(); I += 2) {
    const auto A = static_cast<unsigned char>(Bytes[I]), B = static_cast<unsigned char>(Bytes[I + 1]);
    Out.push_back(static_cast<char16_t>(BigEndian ? (A << 8) | B : (B << 8) | A));
  }
  return Out;
}

}  // namespace

TTextFileContent DecodeText(const std::string& Bytes) {
  TTextFileContent Content;
  if (Bytes.size() >= 3 && Bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    Content.Encoding = TTextEncoding::UTF8;
    Content.Text = DecodeUTF8(Bytes, 3);
  } else if (Bytes.size() >= 2 && Bytes.compare(0, 2, "\xFF\xFE") == 0) {
    Content.Encoding = TTextEncoding::UTF16LE;
    Content.Text = DecodeUTF16(Bytes, false);
  } else if (Bytes.size() >= 2 && Bytes.compare(0, 2, "\xFE\xFF") == 0) {
    Content.Encoding = TTextEncoding::UTF16BE;
    Content.Text = DecodeUTF16(Bytes, true);
  } else {
    Content.Text = DecodeUTF8(Bytes, 0);
  }
  Content.Text = WithCrLf(Content.Text);
  return Content;
}

std::optional<TTextFileContent> LoadTextFile(const std::filesystem::path& Path) {
  std::error_code Error;
  if (!std::filesystem::is_regular_file(Path, Error)) return std::nullopt;
  std::ifstream File(Path, std::ios::binary);
  if (!File) return std::nullopt;
  std::stringstream Bytes;
  Bytes << File.rdbuf();
  if (File.bad()) return std::nullopt;
  return DecodeText(Bytes.str());
}

std::string EncodeText(const std::u16string& Text, TTextEncoding Encoding) {
  switch (Encoding) {
    case TTextEncoding::UTF8: return "\xEF\xBB\xBF" + EncodeUTF8(Text);
    case TTextEncoding::UTF16LE:
    case TTextEncoding::UTF16BE: {
      const bool Big = Encoding == TTextEncoding::UTF16BE;
      std::string Out = Big ? "\xFE\xFF" : "\xFF\xFE";
      for (char16_t U : Text) {
        const char High = static_cast<char>(U >> 8), Low = static_cast<char>(U & 0xFF);
        Out.push_back(Big ? High : Low);
        Out.push_back(Big ? Low : High);
      }
      return Out;
    }
    case TTextEncoding::Default8Bit: break;
  }
  return EncodeUTF8(Text);
}

void SaveTextFile(const std::filesystem::path& Path, const std::u16string& Text, TTextEncoding Encoding) {
  const std::string Bytes = EncodeText(Text, Encoding);
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  const auto Failure = [&] {
    const std::u8string Name = Path.u8string();
    return std::system_error(std::make_error_code(std::errc::io_error),
                             "Cannot create file \"" + std::string(Name.begin(), Name.end()) + "\"");
  };
  if (!File) throw Failure();
  File.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
  File.close();
  if (!File) throw Failure();
}
