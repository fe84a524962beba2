// The scanner's input side: tokens far longer than its first 16 KiB, the 1 MiB
// line for a token and its look-ahead, refills that stay few as a token grows,
// and the runs of text that the detection pass and the host condition take in
// one token, which must hide no match.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_test_support.h"

namespace vemo {
namespace {

using testing::format_text;

constexpr std::size_t kMiB = std::size_t{1} << 20;
constexpr char kTooLong[] =
    "a token (a string, comment or word without its end) is longer than 1 MiB";

// Text of the given length made of lines of fill characters, or one line when
// line_length is 0.
std::string body(std::size_t length, char fill, std::size_t line_length) {
  std::string text(length, fill);
  if (line_length > 0) {
    for (std::size_t at = line_length; at < length; at += line_length) text[at] = '\n';
  }
  return text;
}

// A long token lays out as a short one in its place does: the short run's output
// with the short body replaced by the long one. The short body ends in the long
// one's last line, so both leave the same column, and nothing wraps, which would
// move the long one to a line of its own.
TEST(ScannerInput, TokensPastTheFirstBufferAreWrittenWhole) {
  struct Case {
    const char* before;
    char fill;
    const char* after;
    std::size_t line_length;  // 0 for a token that cannot hold a line break
  };
  const Case cases[] = {
      {"insert into t (a) values ('", 'j', "');", 100},  // a string literal
      {"select a /* ", 'c', " */ from t;", 100},         // a comment
      {"select a from t where b = '", 's', "';", 0},     // a string the detection pass skips too
      {"select ", 'w', " from t;", 0},                   // a word
  };
  auto no_wrap = [](Engine& engine) { engine.format_options.wrap_enabled = 0; };
  for (const Case& c : cases) {
    for (std::size_t length : {std::size_t{20000}, std::size_t{600000}}) {
      const std::string long_body = body(length, c.fill, c.line_length);
      const std::size_t last_line = long_body.rfind('\n');
      const std::string short_body = last_line == std::string::npos
                                         ? std::string(8, c.fill)
                                         : std::string(8, c.fill) + long_body.substr(last_line);
      testing::RunResult short_run = format_text(c.before + short_body + c.after, no_wrap);
      testing::RunResult long_run = format_text(c.before + long_body + c.after, no_wrap);
      std::string expected = short_run.output;
      const std::size_t at = expected.find(short_body);
      ASSERT_NE(at, std::string::npos) << c.before;
      expected.replace(at, short_body.size(), long_body);
      EXPECT_EQ(long_run.result, FormatResult::kOk) << c.before << length;
      EXPECT_EQ(long_run.messages, short_run.messages) << c.before << length;
      EXPECT_TRUE(long_run.output == expected) << c.before << length;
    }
  }
}

// The text one match keeps, the token and the look-ahead that shows where it
// ends, must stay below 1 MiB: one byte less formats, 1 MiB stops the run.
TEST(ScannerInput, TokenAndLookAheadStopTheRunAtOneMebibyte) {
  struct Case {
    const char* before;
    std::size_t kept_beyond_fill;  // token bytes besides the fill, plus look-ahead
    const char* after;
  };
  const Case cases[] = {
      // A word: its look-ahead is the semicolon, which no name goes on with.
      // (After "select " the aliased item would read the word as its look-ahead.)
      {"select a, ", 1, ";"},
      // A line comment at the end: the look-ahead runs to the end of the
      // input, and one more read finds that end.
      {"select a from t; --", 3, ""},
  };
  for (const Case& c : cases) {
    for (std::size_t kept : {kMiB - 1, kMiB}) {
      testing::RunResult run =
          format_text(c.before + std::string(kept - c.kept_beyond_fill, 'x') + c.after);
      if (kept < kMiB) {
        EXPECT_EQ(run.result, FormatResult::kOk) << c.before;
      } else {
        EXPECT_EQ(run.result, FormatResult::kScannerCondition) << c.before;
        ASSERT_FALSE(run.messages.empty());
        EXPECT_EQ(run.messages.back(), kTooLong);
      }
    }
  }
}

// Each refill scans the unfinished token again, so reads that grow with the
// buffer keep the work linear: doubling the token adds a read or two, where
// reads of a fixed 8 KiB would double their count.
TEST(ScannerInput, RefillsGrowWithTheLogarithmOfTheTokensLength) {
  auto refills = [](std::size_t length) {
    // The line comment keeps the whole text in one match of either pass.
    testing::RunResult run = format_text("select a from t; --" + std::string(length, 'x'));
    EXPECT_EQ(run.result, FormatResult::kOk);
    return run.refills;
  };
  std::size_t previous = refills(std::size_t{1} << 14);
  for (std::size_t length = std::size_t{1} << 15; length < kMiB; length *= 2) {
    const std::size_t count = refills(length);
    EXPECT_LE(count, previous + 2) << length;
    previous = count;
  }
  // Fixed reads of 8 KiB would take over 100 for the two passes.
  EXPECT_LE(previous, 20u);
}

// Runs of characters that begin no rule are taken whole; each statement word,
// EXEC SQL, comment and quote right after or inside such a run is still seen.
TEST(ScannerInput, RunsOfPlainTextHideNoMatch) {
  struct Detection {
    const char* input;
    bool sql;  // a statement is found
  };
  const Detection detections[] = {
      {"ab2 COMMIT x", true},       {"ab2COMMIT x", false},      {"xy.commit x", true},
      {"_ROLLBACK x", false},       {"$alter x", false},         {"ohselect x", true},
      {"to fetch x", true},         {"tofetch x", false},        {"o,fetch x", true},
      {"toto-- select x\n", false}, {"zz/* select x */", false}, {"qq'select x'", false},
  };
  for (const Detection& d : detections) {
    EXPECT_EQ(format_text(d.input).result, d.sql ? FormatResult::kOk : FormatResult::kNoSqlFound)
        << d.input;
  }
  struct Host {
    const char* input;
    std::string expected;
  };
  const Host hosts[] = {
      {"int x=1;EXEC SQL COMMIT;\nint y;\n", "int x=1;EXEC SQL \n        COMMIT    ;\nint y;\n"},
      {"abcexec sql commit;\nq\n", "abcEXEC SQL \n   COMMIT    ;\nq\n"},
      {"t = \"exec sql x;\"; EXEC SQL COMMIT;\n",
       "t = \"exec sql x;\"; EXEC SQL \n                   COMMIT    ;\n"},
      {"k /* EXEC SQL x; */ exec sql rollback;\n",
       "k /* EXEC SQL x; */ EXEC SQL \n                    ROLLBACK    ;\n"},
  };
  for (const Host& h : hosts) EXPECT_EQ(format_text(h.input).output, h.expected) << h.input;
}

TEST(ScannerInput, AnEngineFormatsAgainAfterATooLongToken) {
  Engine engine;
  engine.crlf_output = false;
  auto run = [&](const std::string& text) {
    FILE* in = testing::temporary_file_with(text);
    FILE* out = std::tmpfile();
    const FormatResult result = format_stream(engine, in, out);
    std::fclose(in);
    std::fclose(out);
    return result;
  };
  EXPECT_EQ(run("select a from t; --" + std::string(kMiB, 'x')), FormatResult::kScannerCondition);
  EXPECT_EQ(run("select a from t;"), FormatResult::kOk);
  EXPECT_EQ(engine.out_column, 0);
  EXPECT_EQ(engine.saved_contexts.count, 0);
  // A token that grew the buffer leaves it large: the next run reads in larger
  // blocks and lays out the same.
  EXPECT_EQ(run("select a from t; --" + std::string(kMiB / 2, 'x')), FormatResult::kOk);
  EXPECT_EQ(run("select a from t;"), FormatResult::kOk);
}

// A byte-order mark is copied to the output's start and then ignored, so the
// first statement is laid out (it would otherwise begin a name).
TEST(ScannerInput, AByteOrderMarkIsCopiedAndIgnored) {
  const std::string bom = "\xEF\xBB\xBF";
  const struct {
    std::string input;
    std::string output;
  } cases[] = {
      {bom + "select a from t;", bom + "SELECT    a \nFROM      t; \n \n"},
      {bom + "int x;\nexec sql commit;\n", bom + "int x;\nEXEC SQL \nCOMMIT    ;\n"},
      {"select '" + bom + "' from t;", "SELECT    '" + bom + "' \nFROM      t; \n \n"},  // not at the start
  };
  for (const auto& c : cases) {
    const testing::RunResult run = testing::format_text(c.input);
    EXPECT_EQ(run.result, FormatResult::kOk) << c.input;
    EXPECT_EQ(run.output, c.output) << c.input;
  }
  EXPECT_EQ(testing::format_text(bom).result, FormatResult::kNoSqlFound);
}

}  // namespace
}  // namespace vemo
