#include "platform/win/digest.h"

#include <gtest/gtest.h>

#include <string>

namespace win {
namespace {

// The digest is kept on disk and read back by later builds: it is the published algorithm's, bytes given
// whole or in parts alike, and its text reads back as itself.
TEST(Digests, AreTheSameInEveryBuildWhateverTheParts) {
  const struct Case {
    std::string bytes;
    const char* text;
  } cases[] = {
      {"", "00000000000000000000000000000000"},
      {"hello", "cbd8a7b341bd9b025b1e906a48ae1d19"},
      {"The quick brown fox jumps over the lazy dog", "e34bbc7bbc071b6c7a433ca9c49a9347"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const Digest whole = DigestOf(c.bytes);
    EXPECT_EQ(whole.Text(), c.text);
    EXPECT_EQ(Digest::OfText(whole.Text()), whole);
    for (size_t part = 1; part <= 17; ++part) {
      Digester digester;
      for (size_t at = 0; at < c.bytes.size(); at += part)
        digester.Add(std::string_view(c.bytes).substr(at, part));
      EXPECT_EQ(digester.Done(), whole) << part;
    }
  }
  for (const char* text : {"", "cbd8a7b341bd9b025b1e906a48ae1d1", "cbd8a7b341bd9b025b1e906a48ae1d1g",
                           "CBD8A7B341BD9B025B1E906A48AE1D19"})
    EXPECT_EQ(Digest::OfText(text), std::nullopt) << text;
}

}  // namespace
}  // namespace win
