// Breaking free text into lines for labels that do not wrap by themselves.
#include <gtest/gtest.h>

#include <string>

#include "screens/text_wrap.h"

namespace {

TEST(WrapWords, BreaksAtSpacesWithinTheLineLength) {
  struct Case { std::string text; size_t max; std::string want; };
  const Case cases[] = {
      {"", 10, ""},
      {"short line", 10, "short line"},
      {"short line!", 10, "short\nline!"},
      {"one two three four", 9, "one two\nthree\nfour"},
      {"a wordthatislonger b", 5, "a\nwordthatislonger\nb"},
      {"kept\nbreaks stay", 20, "kept\nbreaks stay"},
      {"  extra   spaces  ", 20, "extra spaces"},
      // Letters, not bytes: each of these is one letter in two or three bytes.
      {"ĐỢT CUỐI ĐỢT", 8, "ĐỢT CUỐI\nĐỢT"},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapWords(c.text, c.max), c.want) << "'" << c.text << "' at " << c.max;
}

}  // namespace
