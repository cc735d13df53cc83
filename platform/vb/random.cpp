/*
 * Advances one 24-bit seed, kept for the whole program, to give Rnd's fractions; Randomize and
 * ResetRandom change where the sequence goes on.
 */
#include "platform/vb/random.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/vb/date.h"

namespace vb {

namespace {
constexpr uint32_t kStartSeed = 0x50000;
uint32_t seed = kStartSeed;
}  // namespace

float Rnd() {
  seed = (seed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return static_cast<float>(seed) / 16777216.0f;
}

void Randomize(double number) {
  uint64_t bits = 0;
  std::memcpy(&bits, &number, sizeof bits);
  auto high = static_cast<uint32_t>(bits >> 32);
  // Only bits 8 to 23 are replaced; the low byte survives, so the same number need not restart the
  // sequence.
  uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
  seed = (seed & 0xFF0000FFu) | (mixed & 0x00FFFF00u);
}

void Randomize() {
  double serial = Now().serial;
  double seconds = (serial - std::floor(serial)) * 86400.0;
  Randomize(static_cast<double>(static_cast<float>(seconds)));
}

void ResetRandom() {
  seed = kStartSeed;
}

}  // namespace vb
