// The language map's text: a heading naming the languages, then one row per key, columns
// split by the delimiter; bad lines are told and skipped, the rest kept.
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization.h"
#include "platform/log.h"

namespace eng {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string> Split(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t bar = line.find(LanguageMap::kColumnDelimiter, start);
    out.emplace_back(Trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out.push_back('\n');
      ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

}  // namespace

bool LanguageMap::Parse(std::string_view text, const std::string& file) {
  languages_.clear();
  rows_.clear();
  columnOf_.assign(static_cast<size_t>(EnumCount<Language>()), -1);
  skipped_ = 0;
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t nl = text.find(kLineSeparator, start);
    lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  // A byte-order mark at the very start is not part of the first heading.
  if (!lines.empty() && lines[0].substr(0, 3) == "\xEF\xBB\xBF") lines[0].remove_prefix(3);
  if (lines.empty() || Trim(lines[0]).empty()) {
    Log::Error("language map " + file + ": the first line must name the languages of the columns");
    return false;
  }
  const auto head = Split(lines[0]);
  for (size_t c = 1; c < head.size(); ++c) {
    Language l;
    if (!ParseEnum(head[c], l)) {
      Log::Error("language map " + file + ": line 1, column " + std::to_string(c + 1) + ": '" + head[c] +
                 "' is not a known language; the column is not used");
      continue;
    }
    if (columnOf_[static_cast<size_t>(Value(l))] >= 0) {
      Log::Error("language map " + file + ": line 1, column " + std::to_string(c + 1) + ": " + head[c] +
                 " is named twice; the second column is not used");
      continue;
    }
    columnOf_[static_cast<size_t>(Value(l))] = static_cast<int>(c);
    languages_.push_back(l);
  }
  if (languages_.empty()) {
    Log::Error("language map " + file + ": the first line names no known language");
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    if (Trim(lines[i]).empty()) continue;
    auto cells = Split(lines[i]);
    const std::string where = "language map " + file + ": line " + std::to_string(i + 1) + " skipped: ";
    if (cells[0].empty()) {
      Log::Warning(where + "the key is empty");
      skipped_++;
    } else if (cells.size() != head.size()) {
      Log::Warning(where + "it has " + std::to_string(cells.size()) + " columns, the first line " +
                   std::to_string(head.size()));
      skipped_++;
    } else if (rows_.contains(cells[0])) {
      Log::Warning(where + "the key '" + cells[0] + "' was seen before");
      skipped_++;
    } else {
      std::vector<std::string> row;
      for (size_t c = 1; c < cells.size(); ++c) row.push_back(Unescape(cells[c]));
      rows_.emplace(cells[0], std::move(row));
    }
  }
  return true;
}

const std::string* LanguageMap::Find(std::string_view key, Language lang) const {
  auto it = rows_.find(key);
  if (it == rows_.end()) return nullptr;
  int v = Value(lang);
  if (v < 0 || v >= static_cast<int>(columnOf_.size()) || columnOf_[static_cast<size_t>(v)] < 0) return nullptr;
  const std::string& cell = it->second[static_cast<size_t>(columnOf_[static_cast<size_t>(v)] - 1)];
  if (!cell.empty()) return &cell;
  // An empty cell: the first language's text.
  return &it->second[static_cast<size_t>(columnOf_[static_cast<size_t>(Value(languages_.front()))] - 1)];
}

}  // namespace eng
