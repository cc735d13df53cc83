/*
 * Computes a 128-bit digest over bytes that may arrive in pieces of any size. Add folds full
 * 16-byte blocks into two running halves and keeps the last 0 to 15 bytes for the next call; Done
 * mixes in that rest and the length on copies, so a Digester can go on after it. For files,
 * DigestAt opens and checks, then DigestOfFile reads and counts. The constants, rotations and byte
 * order all shape the result, so after a change to them digests already on disk no longer match.
 */
#include "platform/win/digest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace win {

namespace {

constexpr uint64_t kC1 = 0x87c37b91114253d5ULL, kC2 = 0x4cf5ad432745937fULL;

uint64_t Rotl(uint64_t x, int r) {
  // r must lie between 1 and 63: at 0 the right shift would be by 64, which C++ leaves undefined.
  return (x << r) | (x >> (64 - r));
}

uint64_t Mix(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

// Little-endian, whatever the machine.
uint64_t Word(const unsigned char* at) {
  uint64_t word = 0;
  for (int i = 7; i >= 0; --i) word = (word << 8) | at[i];
  return word;
}

}  // namespace

std::string Digest::Text() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    // Each half is written highest digit first, low before high: a low of 0x1f puts "f" at index
    // 15 and "1" at 14.
    text[static_cast<size_t>(15 - i)] = kDigits[(low >> (4 * i)) & 15];
    text[static_cast<size_t>(31 - i)] = kDigits[(high >> (4 * i)) & 15];
  }
  return text;
}

std::optional<Digest> Digest::OfText(std::string_view text) {
  if (text.size() != 32) return std::nullopt;
  Digest digest;
  for (size_t i = 0; i < 32; ++i) {
    const char c = text[i];
    // Capitals are refused, so a digest has just one accepted spelling.
    const int value = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (value < 0) return std::nullopt;
    uint64_t& half = i < 16 ? digest.low : digest.high;
    half = (half << 4) | static_cast<uint64_t>(value);
  }
  return digest;
}

void Digester::Block(const unsigned char* block) {
  uint64_t k1 = Word(block), k2 = Word(block + 8);
  k1 *= kC1, k1 = Rotl(k1, 31), k1 *= kC2, h1_ ^= k1;
  h1_ = Rotl(h1_, 27), h1_ += h2_, h1_ = h1_ * 5 + 0x52dce729;
  k2 *= kC2, k2 = Rotl(k2, 33), k2 *= kC1, h2_ ^= k2;
  h2_ = Rotl(h2_, 31), h2_ += h1_, h2_ = h2_ * 5 + 0x38495ab5;
}

void Digester::Add(std::string_view bytes) {
  auto at = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t left = bytes.size();
  length_ += left;
  if (tailSize_ > 0) {
    // With 10 bytes waiting and 20 arriving, 6 complete the block and the other 14 become the new
    // tail.
    const size_t take = std::min(left, sizeof tail_ - tailSize_);
    std::memcpy(tail_ + tailSize_, at, take);
    tailSize_ += take, at += take, left -= take;
    if (tailSize_ < sizeof tail_) return;
    Block(tail_);
    tailSize_ = 0;
  }
  for (; left >= 16; at += 16, left -= 16) Block(at);
  std::memcpy(tail_, at, left);
  tailSize_ = left;
}

Digest Digester::Done() const {
  uint64_t h1 = h1_, h2 = h2_, k1 = 0, k2 = 0;
  // Of a tail of 10 bytes, k2 takes bytes 9 and 8, and k1 bytes 7 down to 0; the lowest index ends
  // in the lowest byte, as in Word.
  for (size_t i = tailSize_; i-- > 8;) k2 = (k2 << 8) | tail_[i];
  for (size_t i = std::min<size_t>(tailSize_, 8); i-- > 0;) k1 = (k1 << 8) | tail_[i];
  if (tailSize_ > 8) k2 *= kC2, k2 = Rotl(k2, 33), k2 *= kC1, h2 ^= k2;
  if (tailSize_ > 0) k1 *= kC1, k1 = Rotl(k1, 31), k1 *= kC2, h1 ^= k1;
  h1 ^= length_, h2 ^= length_;
  h1 += h2, h2 += h1;
  h1 = Mix(h1), h2 = Mix(h2);
  h1 += h2, h2 += h1;
  return {h1, h2};
}

Digest DigestOf(std::string_view bytes) {
  Digester digester;
  digester.Add(bytes);
  return digester.Done();
}

std::optional<Digest> DigestOfFile(int fd, uint64_t size) {
  Digester digester;
  uint64_t got = 0;
  char buffer[1 << 16];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    got += static_cast<uint64_t>(n);
    // One that grew while it was read is not the file of that size.
    if (got > size) return std::nullopt;
    digester.Add(std::string_view(buffer, static_cast<size_t>(n)));
  }
  if (got != size) return std::nullopt;
  return digester.Done();
}

std::optional<Digest> DigestAt(int folder, const std::string& name, uint64_t size) {
  const int fd = openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<Digest> digest;
  // Asked of the open descriptor, not the name, so the file checked is the file read even if the
  // name passes to another meanwhile.
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) == size)
    digest = DigestOfFile(fd, size);
  close(fd);
  return digest;
}

}  // namespace win
