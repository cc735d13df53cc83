#pragma once
// The text a browser shows of an HTML page, for a person who cannot open it here.
#include <string>
#include <vector>

namespace cli {

// The page's first `count` lines of text from the first that is not blank: the head left out, tags
// dropped, line breaks where <br> and the block ends put them, the common entities read.
std::vector<std::string> PageText(const std::string& html, size_t count);

}  // namespace cli
