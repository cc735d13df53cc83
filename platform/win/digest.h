#pragma once
// What a file's bytes are, told in 128 bits: other bytes give another digest but for a chance too small to
// count. It is kept on disk (a save's journal), so it is the same in every build: MurmurHash3, x64, 128 bits,
// seed 0. It is no defence against a forger: where one may write a file, who owns it decides, not its digest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win {

struct Digest {
  uint64_t low = 0, high = 0;
  bool operator==(const Digest&) const = default;
  // As 32 hexadecimal digits, and back; nullopt for any other text.
  std::string Text() const;
  static std::optional<Digest> OfText(std::string_view text);
};

// Digests bytes given in parts, as a file is read.
class Digester {
 public:
  void Add(std::string_view bytes);
  Digest Done() const;

 private:
  void Block(const unsigned char* block);

  uint64_t h1_ = 0, h2_ = 0, length_ = 0;
  unsigned char tail_[16] = {};
  size_t tailSize_ = 0;
};

Digest DigestOf(std::string_view bytes);

// The digest of what has the name in the folder (a descriptor), read through no symbolic link and without
// waiting on a FIFO: nullopt unless it is a regular file of `size` bytes that can be read whole.
std::optional<Digest> DigestAt(int folder, const std::string& name, uint64_t size);
// The same of a file open for reading at `fd`, read from where it stands.
std::optional<Digest> DigestOfFile(int fd, uint64_t size);

}  // namespace win
