// A shortest edit script over lines (the greedy forward search of an edit
// graph with a stored frontier per step), grouped into line replacements.
#include "cli/lsp/line_edits.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>

namespace vemo::lsp {
namespace {

using Lines = std::vector<std::string_view>;
using LineSpan = std::span<const std::string_view>;

// Pairs (old line, new line) that stay, in order, for old[begin..) and new[begin..)
// up to their ends; nothing when more than max_differences lines differ.
std::optional<std::vector<std::pair<std::size_t, std::size_t>>> kept_lines(
    LineSpan a, LineSpan b, std::size_t max_differences) {
  const auto n = static_cast<std::ptrdiff_t>(a.size());
  const auto m = static_cast<std::ptrdiff_t>(b.size());
  const std::ptrdiff_t limit = std::min<std::ptrdiff_t>(n + m, static_cast<std::ptrdiff_t>(max_differences));
  const std::ptrdiff_t offset = limit + 1;
  std::vector<int32_t> frontier(2 * static_cast<std::size_t>(offset) + 1, 0);
  // The frontier before each step, only the diagonals that step reads
  // (-d-1 to d+1), so the history grows with the square of the differences.
  std::vector<std::vector<int32_t>> history;
  for (std::ptrdiff_t d = 0; d <= limit; ++d) {
    history.emplace_back(frontier.begin() + (offset - d - 1), frontier.begin() + (offset + d + 2));
    for (std::ptrdiff_t k = -d; k <= d; k += 2) {
      std::ptrdiff_t x = (k == -d || (k != d && frontier[offset + k - 1] < frontier[offset + k + 1]))
                             ? frontier[offset + k + 1]
                             : frontier[offset + k - 1] + 1;
      std::ptrdiff_t y = x - k;
      while (x < n && y < m && a[x] == b[y]) ++x, ++y;
      frontier[offset + k] = static_cast<int32_t>(x);
      if (x < n || y < m) continue;
      // Walk back through the stored frontiers, collecting the diagonal runs.
      std::vector<std::pair<std::size_t, std::size_t>> kept;
      for (std::ptrdiff_t step = d; step > 0; --step) {
        const std::vector<int32_t>& history_step = history[static_cast<std::size_t>(step)];
        const auto before = [&](std::ptrdiff_t diagonal) { return history_step[diagonal + step + 1]; };
        const std::ptrdiff_t kk = x - y;
        const bool down = kk == -step || (kk != step && before(kk - 1) < before(kk + 1));
        const std::ptrdiff_t previous_k = down ? kk + 1 : kk - 1;
        const std::ptrdiff_t previous_x = before(previous_k);
        const std::ptrdiff_t previous_y = previous_x - previous_k;
        const std::ptrdiff_t start_x = down ? previous_x : previous_x + 1;
        const std::ptrdiff_t start_y = down ? previous_y + 1 : previous_y;
        while (x > start_x && y > start_y) kept.emplace_back(--x, --y);
        x = previous_x;
        y = previous_y;
      }
      while (x > 0 && y > 0) kept.emplace_back(--x, --y);
      std::reverse(kept.begin(), kept.end());
      return kept;
    }
  }
  return std::nullopt;
}

// A lower bound on the differences between a and b: each line of one
// without a partner among the lines of the other is one. Counting stops
// past limit. Linear, so a text that differs nearly everywhere (a first
// formatting) is not searched at all.
std::size_t unmatched_lines(LineSpan a, LineSpan b, std::size_t limit) {
  const LineSpan fewer = a.size() <= b.size() ? a : b;
  const LineSpan more = a.size() <= b.size() ? b : a;
  // The lines one text has more than the other have no partner at all.
  if (more.size() - fewer.size() > limit) return more.size() - fewer.size();
  std::unordered_map<std::string_view, std::size_t> partners;
  partners.reserve(fewer.size());
  for (std::string_view line : fewer) ++partners[line];
  std::size_t unmatched = 0;
  for (std::string_view line : more) {
    const auto partner = partners.find(line);
    if (partner != partners.end() && partner->second > 0) {
      --partner->second;
    } else if (++unmatched > limit) {
      return unmatched;
    }
  }
  // The lines of fewer left over have no partner either.
  return unmatched + (fewer.size() - (more.size() - unmatched));
}

// Lines [begin, end) of a text as one string: they stand side by side in it.
std::string joined(LineSpan lines, std::size_t begin, std::size_t end) {
  if (begin == end) return {};
  return std::string(lines[begin].data(), lines[end - 1].data() + lines[end - 1].size());
}

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  Lines lines;
  std::size_t start = 0;
  for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', start)) {
    lines.push_back(text.substr(start, i + 1 - start));
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::vector<LineEdit> line_edits(std::string_view old_text, std::string_view new_text,
                                 std::size_t max_differences) {
  const Lines old_lines = split_lines(old_text);
  const Lines new_lines = split_lines(new_text);
  // The common head and tail need no search.
  std::size_t head = 0;
  while (head < old_lines.size() && head < new_lines.size() && old_lines[head] == new_lines[head]) ++head;
  std::size_t tail = 0;
  while (tail < old_lines.size() - head && tail < new_lines.size() - head &&
         old_lines[old_lines.size() - 1 - tail] == new_lines[new_lines.size() - 1 - tail])
    ++tail;
  const LineSpan a = LineSpan(old_lines).subspan(head, old_lines.size() - head - tail);
  const LineSpan b = LineSpan(new_lines).subspan(head, new_lines.size() - head - tail);
  if (a.empty() && b.empty()) return {};

  std::vector<std::pair<std::size_t, std::size_t>> kept;
  if (unmatched_lines(a, b, max_differences) <= max_differences) {
    kept = kept_lines(a, b, max_differences).value_or(kept);
  }
  kept.emplace_back(a.size(), b.size());  // the end, so the last gap closes
  std::vector<LineEdit> edits;
  std::size_t x = 0, y = 0;
  for (const auto& [keep_x, keep_y] : kept) {
    if (keep_x > x || keep_y > y) edits.push_back({head + x, keep_x - x, joined(b, y, keep_y)});
    x = keep_x + 1;
    y = keep_y + 1;
  }
  return edits;
}

}  // namespace vemo::lsp
