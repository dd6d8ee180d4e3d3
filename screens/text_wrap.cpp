/*
 * Splits the text at spaces and newlines and joins the words again greedily, so runs of spaces
 * shrink to one at most while newlines stay.
 */
#include "screens/text_wrap.h"

namespace {
size_t Letters(std::string_view s) {
  size_t n = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

std::string WrapWords(std::string_view text, size_t maxLetters) {
  std::string out;
  size_t line = 0;  // letters on the current line
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of(" \n", at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(at, end - at);
    const size_t n = Letters(word);
    if (!word.empty()) {
      // The 1 is the joining space: at a limit of 10, a line of 5 letters takes a 4-letter word
      // (10) but not a 5-letter one (11).
      if (line > 0 && line + 1 + n > maxLetters) {
        out += '\n';
        line = 0;
      } else if (line > 0) {
        out += ' ';
        ++line;
      }
      out += word;
      line += n;
    }
    if (end < text.size() && text[end] == '\n') {
      out += '\n';
      line = 0;
    }
    at = end + 1;
  }
  return out;
}
