#include "app/TextFile.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/LosslessUtf8.h"
#include "platform/AnsiText.h"
#include "platform/ReplaceFile.h"
#include "platform/SystemReason.h"
#include "text/ShiftJIS.h"

namespace {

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

// The text of whole code units after the mark.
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
    Content.Text = BytesToText(std::string_view(Bytes).substr(3));
  } else if (Bytes.size() >= 2 && Bytes.compare(0, 2, "\xFF\xFE") == 0) {
    Content.Encoding = TTextEncoding::UTF16LE;
    Content.Text = DecodeUTF16(Bytes, false);
    if (Bytes.size() % 2 != 0) Content.Tail = Bytes.substr(Bytes.size() - 1);
  } else if (Bytes.size() >= 2 && Bytes.compare(0, 2, "\xFE\xFF") == 0) {
    Content.Encoding = TTextEncoding::UTF16BE;
    Content.Text = DecodeUTF16(Bytes, true);
    if (Bytes.size() % 2 != 0) Content.Tail = Bytes.substr(Bytes.size() - 1);
  } else {
    // The default 8-bit code page, else Shift JIS that writes back to the
    // same bytes; bytes neither holds are kept as they are.
    if (std::optional<std::u16string> Ansi = FromAnsiExact(Bytes)) {
      Content.Text = std::move(*Ansi);
    } else if (std::optional<std::u16string> ShiftJIS = ShiftJISToUTF16(Bytes);
               ShiftJIS && UTF16ToShiftJIS(*ShiftJIS).Bytes == Bytes) {
      Content.Encoding = TTextEncoding::ShiftJIS;
      Content.Text = std::move(*ShiftJIS);
    } else {
      Content.Text = BytesToText(Bytes);
    }
  }
  Content.Text = WithCrLf(Content.Text);
  return Content;
}

std::optional<TTextFileContent> LoadTextFile(const std::filesystem::path& Path) {
  std::error_code Error;
  if (!std::filesystem::is_regular_file(Path, Error)) return std::nullopt;
  const std::uintmax_t Size = std::filesystem::file_size(Path, Error);
  const auto TooLarge = [&] {
    char Digits[24];
    const auto End = std::to_chars(Digits, Digits + sizeof Digits, Size).ptr;
    const std::u8string Shown = Path.u8string();
    return ETextFileTooLarge(
        TSaid{TWord::TextFileTooLarge,
              {{"path", std::string(Shown.begin(), Shown.end())}, {"bytes", std::string(Digits, End)}}});
  };
  if (!Error && Size > MostTextFileBytes) throw TooLarge();
  std::ifstream File(Path, std::ios::binary);
  if (!File) return std::nullopt;
  std::stringstream Bytes;
  Bytes << File.rdbuf();
  if (File.bad()) return std::nullopt;
  TTextFileContent Content = DecodeText(Bytes.str());
  // The memo's length with each CR LF once.
  std::size_t Breaks = 0;
  for (std::size_t At = Content.Text.find(u"\r\n"); At != std::u16string::npos; At = Content.Text.find(u"\r\n", At + 2))
    ++Breaks;
  if (Content.Text.size() - Breaks > MostTextLength) throw TooLarge();
  return Content;
}

std::string EncodeText(const std::u16string& Text, TTextEncoding Encoding) {
  switch (Encoding) {
    case TTextEncoding::UTF8: return "\xEF\xBB\xBF" + TextToBytes(Text);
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
    case TTextEncoding::ShiftJIS: {
      const TShiftJISResult ShiftJIS = UTF16ToShiftJIS(Text);
      if (ShiftJIS.Complete) return ShiftJIS.Bytes;
      // A character Shift JIS cannot hold: UTF-8 with its mark, as below.
      return "\xEF\xBB\xBF" + TextToBytes(Text);
    }
    case TTextEncoding::Default8Bit: break;
  }
  // Bytes kept from a file the code page did not hold go back unchanged.
  if (HasKeptBytes(Text)) return TextToBytes(Text);
  if (std::optional<std::string> Ansi = ToAnsiExact(Text)) return *Ansi;
  // A character the code page cannot hold would be lost: the text goes
  // whole into UTF-8 with its mark, which the next start reads as such.
  return "\xEF\xBB\xBF" + TextToBytes(Text);
}

void SaveTextFile(const std::filesystem::path& Path, const TTextFileContent& Content) {
  try {
    ReplaceFile(Path, EncodeText(Content.Text, Content.Encoding) + Content.Tail);
  } catch (const std::system_error& Error) {
    // The system error's own what() would add the reason a second time.
    const std::u8string Name = Path.u8string();
    throw ETextFileError(FailedWrite(std::string(Name.begin(), Name.end()), Error.code()));
  }
}
