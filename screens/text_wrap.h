#pragma once
// Breaks a long line of text into lines of at most a number of letters, at spaces, for labels
// that show free text (the text labels do not wrap by themselves).
#include <cstddef>
#include <string>
#include <string_view>

// Letters are counted as UTF-8 characters; a word longer than a line stands on its own line.
std::string WrapWords(std::string_view text, size_t maxLetters);
