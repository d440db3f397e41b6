#pragma once
// The benchmark workloads W1-W7, shared by the benchmarks: a URL, digits,
// alphanumerics, Latin-1 at version 40-L and 40-H, a forced version 40 for
// one digit, and kanji; random parts from one fixed seed.

#include <random>
#include <string>
#include <vector>

#include "qrcode/ErrorCorrection.h"

struct TWorkloadText {
  std::string Name;
  std::u16string Text;
  TErrorCorrectionOrdinal Level;
  int Forced;  // ForcedVersionNumber while encoding
};

inline constexpr unsigned WorkloadSeed = 20261215;

inline std::vector<TWorkloadText> WorkloadTexts() {
  std::mt19937 Random(WorkloadSeed);
  const auto RandomText = [&Random](const std::u16string& Alphabet, std::size_t Length) {
    std::u16string Text;
    for (std::size_t I = 0; I < Length; ++I) Text.push_back(Alphabet[Random() % Alphabet.size()]);
    return Text;
  };
  std::u16string Latin1;
  for (char16_t C = 0x20; C < 0x7F; ++C) Latin1.push_back(C);
  for (char16_t C = 0xA0; C <= 0xFF; ++C) Latin1.push_back(C);
  std::u16string Kanji;
  for (char16_t C = 0x4E00; C < 0x4E00 + 2000; ++C) Kanji.push_back(C);
  // In this order: the random parts draw from one generator.
  std::vector<TWorkloadText> W;
  W.push_back({"W1", u"https://example.com/products/item?id=12345&ref=qr", ecoM, 0});
  W.push_back({"W2", RandomText(u"0123456789", 500), ecoL, 0});
  W.push_back({"W3", RandomText(u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:", 1000), ecoQ, 0});
  W.push_back({"W4", RandomText(Latin1, 2953), ecoL, 0});
  W.push_back({"W5", RandomText(Latin1, 1273), ecoH, 0});
  W.push_back({"W6", u"1", ecoH, 40});
  W.push_back({"W7", RandomText(Kanji, 300), ecoM, 0});
  return W;
}
