/*
 * Makes Reed-Solomon generator polynomials on first request and keeps one per degree; degree 2,
 * with roots 1 and 2, gives {1, 3, 2}.
 */
#include "qrcode/QRField.h"

#include <mutex>

namespace {

struct TMadeGenerator {
  std::once_flag Made;
  std::vector<std::uint8_t> Coefficients;
};

}  // namespace

std::span<const std::uint8_t> QRGeneratorPolynomial(std::int32_t Degree) {
  // A fixed array: entries never move, so spans handed out earlier stay valid.
  static std::array<TMadeGenerator, 256> Generators;
  TMadeGenerator& Entry = Generators[static_cast<std::size_t>(Degree)];
  std::call_once(Entry.Made, [&] {
    const std::vector<std::int32_t> Product = RootProduct(
        Degree, 0, [](std::int32_t N) { return QRField.Power(N); },
        [](std::int32_t A, std::int32_t B) {
          return QRField.Multiply(static_cast<std::uint8_t>(A), static_cast<std::uint8_t>(B));
        });
    Entry.Coefficients.assign(Product.begin(), Product.end());
  });
  return Entry.Coefficients;
}
