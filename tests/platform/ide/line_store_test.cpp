#include "platform/ide/line_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines read from a file, then changed, inserted and removed at random, against a plain list of
// strings: every line's text, its line end and the store's size agree after each step, and a view
// taken of a line still reads the same after the other lines changed around it.
TEST(LineStore, EditsAgreeWithAPlainListAndLeaveOtherLinesViewsAlone) {
  auto text = std::make_shared<const std::string>("first\r\nsecond\nthird\r\n\r\nfifth, the last");
  std::string eol;
  bool finalEol;
  ide::LineStore store;
  std::vector<std::string> model;
  std::vector<ide::LineEnd> ends;
  for (const auto& line : ide::SplitFileLines(*text, eol, finalEol)) {
    store.Append(line);
    model.emplace_back(line.text);
    ends.push_back(line.end);
  }
  store.Keep(text);
  text = nullptr;  // the store holds the bytes now

  std::mt19937 random(7);
  for (int step = 0; step < 2000; ++step) {
    const auto count = static_cast<int32_t>(model.size());
    const int32_t at = count == 0 ? 0 : static_cast<int32_t>(random() % static_cast<uint32_t>(count));
    // Kept from a line the step does not touch: the last one, unless the step changes or removes it.
    const int32_t watched = count - 1;
    const std::string_view view = count > 0 ? store[watched] : std::string_view();
    const std::string before(view);
    bool touched = false;
    // Lines of every length, long ones too, so that copies go past any small-string buffer.
    const std::string made =
        std::string(random() % 40, static_cast<char>('a' + step % 26)) + std::to_string(step);
    switch (count == 0 ? 1 : random() % 4) {
      case 0:  // a line changed, from a piece of itself at times
        if (step % 3 == 0) {
          const std::string piece(store[at].substr(store[at].size() / 2));
          store.Set(at, store[at].substr(store[at].size() / 2));
          model[static_cast<size_t>(at)] = piece;
        } else {
          store.Set(at, made);
          model[static_cast<size_t>(at)] = made;
        }
        ends[static_cast<size_t>(at)] = ide::LineEnd::kFile;
        touched = at == watched;
        break;
      case 1: {  // lines inserted, before the watched one or at the end
        const std::vector<std::string> added = {made, made + "!"};
        store.Insert(at, {added[0], added[1]});
        model.insert(model.begin() + at, added.begin(), added.end());
        ends.insert(ends.begin() + at, 2, ide::LineEnd::kFile);
        break;
      }
      default: {  // lines removed
        const int32_t gone = std::min<int32_t>(1 + static_cast<int32_t>(random() % 3), count - at);
        store.Erase(at, gone);
        model.erase(model.begin() + at, model.begin() + at + gone);
        ends.erase(ends.begin() + at, ends.begin() + at + gone);
        touched = at + gone > watched;
        break;
      }
    }
    if (count > 0 && !touched) {
      ASSERT_EQ(view, before) << "step " << step;
    }
    ASSERT_EQ(store.Count(), static_cast<int32_t>(model.size())) << "step " << step;
    size_t size = 0;
    store.ForEach([&](int32_t index, std::string_view line, ide::LineEnd end) {
      EXPECT_EQ(line, model[static_cast<size_t>(index)]) << "step " << step << ", line " << index;
      EXPECT_EQ(end, ends[static_cast<size_t>(index)]) << "step " << step << ", line " << index;
      size += line.size();
    });
    ASSERT_EQ(store.TextSize(), size) << "step " << step;
  }
}

}  // namespace
