// The format commands on an in-memory buffer with the real engine: where the
// text is cut, what is selected afterwards, the messages on failure, the
// option put back and the exchange files gone.
#include "editor/core/format_commands.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "editor/core/editor_core_test_support.h"
#include "engine/engine_state.h"
#include "platform/base/base_test_support.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

// One line of SQL, so line breaks found in a result come from the engine.
const std::string kSql = "select a, b from t where a = 1 and b = 2;";
// The engine finds no statement here and reports failure, which makes this the input for the
// failure paths.
const std::string kNoSql = "hello world";

// What an independent engine with the live options makes of text, or of a
// selection starting at column (the oracle for the layout itself).
std::string engine_output(const std::string& text, std::optional<int16_t> column = std::nullopt) {
  // A separate engine keeps the oracle from disturbing the process engine's column, which TearDown
  // checks. The live options are copied, so without a column the layout starts at the
  // starting_indent in force, 3 under this fixture.
  Engine engine;
  engine.format_options = format_options();
  // A selection run presets both fields from the selection's column in onBeautify, so the oracle
  // must set the same pair.
  if (column) {
    engine.format_options.starting_indent = *column;
    engine.out_column = *column;
  }
  FILE* in = tmpfile();
  FILE* out = tmpfile();
  fwrite(text.data(), 1, text.size(), in);
  // The write left the position at the end of the file; without going back the engine would read
  // nothing.
  rewind(in);
  EXPECT_EQ(format_stream(engine, in, out), FormatResult::kOk);
  rewind(out);
  std::string bytes;
  // c is an int so that a 0xFF byte in the output stays distinct from EOF and does not end the
  // loop early.
  for (int c; (c = fgetc(out)) != EOF;) bytes += static_cast<char>(c);
  fclose(in);
  fclose(out);
  return bytes;
}

class FormatCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The exchange files are created below TMPDIR. Pointing it at the test's own folder lets
    // TearDown see whether a command left something behind.
    setenv("TMPDIR", m_tmp.path().c_str(), 1);
    format_options() = FormatOptions{};
    format_options().starting_indent = 3;  // not the default, so a restore is visible
    // Copies each text, because the string_view need not stay valid once the sink returns.
    set_status_sink([this](std::string_view text) { m_status.emplace_back(text); });
    m_commands.setWaitCursorHook([this](bool busy) { m_busy.push_back(busy); });
  }
  void TearDown() override {
    // Every command removes its exchange files and their folder.
    EXPECT_TRUE(fs::is_empty(m_tmp.path()));
    // A column left over from a selection run would shift the first line of the next run, so every
    // test must end with 0 here.
    EXPECT_EQ(process_engine().out_column, 0);
    // The sink refers to this fixture and the engine outlives it, so it must be taken out before
    // the fixture goes.
    set_status_sink({});
    unsetenv("TMPDIR");
  }

  TestFolder m_tmp;
  FakeClipboard m_clipboard;
  RecordingPrompter m_prompter;
  // Holds references to the clipboard and the prompter, so it must be declared after both and is
  // destroyed before them.
  FormatCommands m_commands{m_clipboard, m_prompter};
  std::vector<std::string> m_status;
  std::vector<bool> m_busy;
};

TEST_F(FormatCommandsTest, SelectionIsFormattedFromItsColumnAndStaysSelected) {
  // The twelve digits after the line break put the start of the selection at column 12; the head
  // line must not count towards it.
  const std::string before = "-- head\r\n123456789012";
  const std::string after = "\r\n-- tail";
  FakeEditBuffer buffer(m_clipboard, before + kSql + after);
  buffer.setSelection(before.size(), before.size() + kSql.size());

  m_commands.onBeautify(buffer);

  const std::string formatted = engine_output(kSql, 12);
  // Looks for the 12 blanks directly. Comparing with the oracle alone would also succeed if both
  // runs ignored the column.
  ASSERT_NE(formatted.find("\r\n            FROM"), std::string::npos) << formatted;
  EXPECT_EQ(buffer.text(), before + formatted + after);
  // The formatted part spans more lines than the selection did; its length
  // counts every CR and LF.
  EXPECT_EQ(buffer.selection().start, before.size());
  // The end moves with the formatted length, taken from the count that AppendFileToFile returned,
  // not from the old selection.
  EXPECT_EQ(buffer.selection().end, before.size() + formatted.size());
  EXPECT_TRUE(buffer.modified);
  // The run itself used 12; RunOptionsGuard brought back the 3 from SetUp.
  EXPECT_EQ(format_options().starting_indent, 3);
  // Checked at the front because the engine may show texts of its own after the command's.
  EXPECT_EQ(m_status.front(), "Format the selected text.");
  EXPECT_TRUE(m_prompter.prompts().empty());
  EXPECT_EQ(m_busy, (std::vector<bool>{true, false}));
}

TEST_F(FormatCommandsTest, SelectionAtALineStartHasColumnZero) {
  // Three ways to stand at a line start: the beginning of the text, after CR LF, and after a bare
  // LF.
  for (const std::string before : {"", "x;\r\n", "\n"}) {
    FakeEditBuffer buffer(m_clipboard, before + kSql);
    buffer.setSelection(before.size(), before.size() + kSql.size());
    m_commands.onBeautify(buffer);
    // The explicit 0 matters: without a column the oracle would indent by the live starting_indent
    // of 3.
    EXPECT_EQ(buffer.text(), before + engine_output(kSql, 0)) << '"' << before << '"';
  }
}

TEST_F(FormatCommandsTest, CaretWithoutSelectionFormatsTheWholeText) {
  FakeEditBuffer buffer(m_clipboard, kSql);
  // Equal ends make an empty range, so the caret inside the statement must not cut the text at
  // offset 5.
  buffer.setSelection(5, 5);
  m_commands.onBeautify(buffer);
  // A whole run presets no column, so the expected layout starts at the live starting_indent.
  EXPECT_EQ(buffer.text(), engine_output(kSql));
  EXPECT_TRUE(buffer.selection().empty());
  EXPECT_TRUE(buffer.modified);
}

// The engine's last word after Beautify stays on the status line: here that the
// strings' backslashes were read as standard SQL reads them.
TEST_F(FormatCommandsTest, BackslashNoticeIsTheStatusAfterBeautify) {
  format_options().backslash_escapes = kBackslashAsDialect;
  // In SQL the first string is 'C:\'. Read the standard way it ends at that quote; if the
  // backslash escaped the quote, the string would run on to the quote before x and the last quote
  // would stay open.
  FakeEditBuffer buffer(m_clipboard, "select 'C:\\', b from t where c = 'x';\n");
  m_commands.onBeautify(buffer);
  ASSERT_FALSE(m_status.empty());
  EXPECT_EQ(m_status.back(),
            "Backslashes in strings: read as standard SQL; choose with --dialect=mysql\n");
}

TEST_F(FormatCommandsTest, ByteFFInTheOutputIsCopiedBackToTheEnd) {
  // The literal is split because a hex escape takes every hex digit that follows, and the b would
  // become part of it.
  const std::string sql =
      "select 'a\xff"
      "b' from t;";
  FakeEditBuffer buffer(m_clipboard, sql);
  m_commands.onBeautify(buffer);
  const std::string formatted = engine_output(sql);
  // Makes sure the engine really emits the byte; otherwise the comparison below would say nothing
  // about copying it.
  ASSERT_NE(formatted.find('\xff'), std::string::npos);
  EXPECT_EQ(buffer.text(), formatted);
}

TEST_F(FormatCommandsTest, EngineFailureLeavesTheTextAndSaysWhich) {
  struct Case {
    bool select;
    const char* id;
    const char* text;
  };
  const Case cases[] = {{false, "beautify.text-failed", "Fail formatting the text"},
                        {true, "beautify.selection-failed", "Fail formatting the selected text"}};
  for (const Case& c : cases) {
    FakeEditBuffer buffer(m_clipboard, kNoSql);
    // Selects "llo w", so the engine's failure is met on the selection path, after the column has
    // been preset to 2.
    if (c.select) buffer.setSelection(2, 7);
    m_prompter.clear();
    m_status.clear();
    m_commands.onBeautify(buffer);
    EXPECT_EQ(buffer.text(), kNoSql);
    EXPECT_EQ(buffer.loads, 0);
    EXPECT_FALSE(buffer.modified);
    // An assertion that stops the test, because the next lines index the first prompt.
    ASSERT_EQ(m_prompter.ids(), std::vector<std::string>{c.id});
    EXPECT_EQ(m_prompter.prompts()[0].text, c.text);
    EXPECT_EQ(m_prompter.prompts()[0].title, "Vemo Windows Application");
    // The selection run also shows its own text before the engine starts, so the engine's reason
    // is the last one, not the only one.
    EXPECT_EQ(m_status.back(), "No SQL statements found\n");
    EXPECT_EQ(format_options().starting_indent, 3);
  }
}

TEST_F(FormatCommandsTest, UnwritableExchangeFileLeavesTheTextAndTheEngineColumn) {
  struct Case {
    bool select;
    const char* text;
  };
  const Case cases[] = {{true, "Formating Failed:Code=101!"}, {false, "Fail format: code = 1021"}};
  // Names a folder that does not exist, so the first write to an exchange file fails before the
  // engine is called. The real test folder stays empty for TearDown.
  setenv("TMPDIR", m_tmp.file("missing").c_str(), 1);
  for (const Case& c : cases) {
    FakeEditBuffer buffer(m_clipboard, "x = 1;\r\n" + kSql);
    // The first line takes 8 bytes with its CR LF, so offset 10 lies at column 2 of the second
    // line and the run presets a column that is not 0.
    if (c.select) buffer.setSelection(10, 20);
    m_prompter.clear();
    m_commands.onBeautify(buffer);
    ASSERT_EQ(m_prompter.prompts().size(), 1u);
    EXPECT_EQ(m_prompter.prompts()[0].text, c.text);
    EXPECT_EQ(buffer.text(), "x = 1;\r\n" + kSql);
    EXPECT_FALSE(buffer.modified);
    // The selection run preset the column; no run took it back.
    EXPECT_EQ(process_engine().out_column, 0);
    EXPECT_EQ(format_options().starting_indent, 3);
  }
}

TEST_F(FormatCommandsTest, ResultAboveTheBufferCapacityIsRefused) {
  FakeEditBuffer buffer(m_clipboard, kSql);
  // One byte less than the result needs, the closest case that must be refused.
  buffer.setCapacity(engine_output(kSql).size() - 1);
  m_commands.onBeautify(buffer);
  // The engine succeeded here; the refusal comes from replaceText, and onBeautify returns before
  // it selects or marks anything.
  EXPECT_EQ(m_prompter.ids(), std::vector<std::string>{"beautify.too-large"});
  EXPECT_EQ(m_prompter.prompts()[0].text, "The file is too large to open.");
  EXPECT_EQ(buffer.text(), kSql);
  EXPECT_FALSE(buffer.modified);
}

TEST_F(FormatCommandsTest, EmbeddedStatementDoesNotChangeTheStartingIndent) {
  // The statement stands at column 4, and the engine rewrites starting_indent to the column of an
  // EXEC SQL while it runs, so the option has to be restored even without a selection.
  const std::string host = "int x;\r\n    EXEC SQL select a from t;\r\nint y;\r\n";
  FakeEditBuffer beautified(m_clipboard, host);
  m_commands.onBeautify(beautified);
  // Shows that the embedded statement was formatted; an untouched text would make the check of the
  // option worthless.
  EXPECT_NE(beautified.text(), host);
  EXPECT_EQ(format_options().starting_indent, 3);

  FakeEditBuffer pasted(m_clipboard, "");
  m_clipboard.setText(host);
  m_commands.onPasteBeautified(pasted);
  // Both commands start from the same starting_indent and preset no column, so pasting into an
  // empty buffer must give the same text as formatting it there.
  EXPECT_EQ(pasted.text(), beautified.text());
  EXPECT_EQ(format_options().starting_indent, 3);
}

TEST_F(FormatCommandsTest, BeautifyNCopyCopiesWhatWasFormatted) {
  FakeEditBuffer whole(m_clipboard, kSql);
  m_commands.onBeautifyNCopy(whole);
  EXPECT_EQ(m_clipboard.text(), engine_output(kSql));
  // The command selects the whole text only for the copy and clears the selection again.
  EXPECT_TRUE(whole.selection().empty());
  EXPECT_EQ(m_prompter.ids(), std::vector<std::string>{"beautify-copy.copied"});
  EXPECT_EQ(m_prompter.prompts()[0].text, "The formatted text is copied into the clipboard.");

  const std::string before = "--\r\n";
  FakeEditBuffer part(m_clipboard, before + kSql);
  part.setSelection(before.size(), before.size() + kSql.size());
  m_commands.onBeautifyNCopy(part);
  // The selection follows a CR LF, so its column is 0 and the live indent of 3 does not apply.
  EXPECT_EQ(m_clipboard.text(), engine_output(kSql, 0));
  // The selection set by onBeautify is also what gets copied, so its length equals that of the
  // clipboard's text.
  EXPECT_EQ(part.selection().end - part.selection().start, m_clipboard.text().size());
}

TEST_F(FormatCommandsTest, BeautifyNCopyAfterAFailureCopiesTheUnchangedText) {
  FakeEditBuffer buffer(m_clipboard, kNoSql);
  m_commands.onBeautifyNCopy(buffer);
  // onBeautifyNCopy goes on to copy whatever onBeautify did, so the failure message comes first
  // and the copy message still follows.
  EXPECT_EQ(m_prompter.ids(),
            (std::vector<std::string>{"beautify.text-failed", "beautify-copy.copied"}));
  EXPECT_EQ(m_clipboard.text(), kNoSql);
}

TEST_F(FormatCommandsTest, EmptyTextDisablesBeautifyAndBeautifyNCopyDoesNothing) {
  FakeEditBuffer empty(m_clipboard, "");
  // A text without SQL, since the enabling depends on the length alone.
  FakeEditBuffer full(m_clipboard, "x");
  EXPECT_FALSE(m_commands.updateBeautify(empty));
  EXPECT_TRUE(m_commands.updateBeautify(full));
  // Put there first, so that a copy of the empty text would be noticed.
  m_clipboard.setText("kept");
  m_commands.onBeautifyNCopy(empty);
  EXPECT_TRUE(m_prompter.prompts().empty());
  EXPECT_EQ(m_clipboard.text(), "kept");
}

// Each command's run is named after the document's file, not the exchange
// files, and the name is gone once the command ends.
TEST_F(FormatCommandsTest, RunsAreNamedAfterTheDocumentsFile) {
  std::vector<std::string> names;
  // Replaces the fixture's sink and reads source_name at the moment of each notice, while the
  // command's RunOptionsGuard is still alive; after the command the name is already empty.
  set_status_sink([&](std::string_view) { names.push_back(process_engine().source_name); });
  FakeEditBuffer buffer(m_clipboard, kSql);
  buffer.sourceFile = "/home/ann/orders.pc";
  m_clipboard.setText(kSql);
  for (const auto& command : {&FormatCommands::onBeautify, &FormatCommands::onBeautifyNCopy,
                              &FormatCommands::onPasteBeautified}) {
    // Emptied for each command, so that the notices of an earlier one cannot satisfy the check
    // below.
    names.clear();
    (m_commands.*command)(buffer);
    ASSERT_FALSE(names.empty());  // the detection pass's notice
    for (const std::string& name : names) EXPECT_EQ(name, buffer.sourceFile);
    EXPECT_EQ(process_engine().source_name, "");
  }
}

TEST_F(FormatCommandsTest, PasteBeautifiedInsertsAtTheCaretAndKeepsTheResult) {
  const std::string text = "-- a\r\n-- b";
  FakeEditBuffer buffer(m_clipboard, text);
  // Offset 6 is just past "-- a" and its CR LF, so the caret stands at the start of the second
  // line.
  buffer.setSelection(6, 6);
  // The clipboard's text ends at its first NUL.
  m_clipboard.setText(kSql + std::string(1, '\0') + "garbage");
  m_commands.onPasteBeautified(buffer);
  // The caret's column plays no part in a paste: the expected layout uses the live
  // starting_indent, as for a whole text.
  const std::string formatted = engine_output(kSql);
  EXPECT_EQ(m_clipboard.text(), formatted);
  EXPECT_EQ(buffer.text(), "-- a\r\n" + formatted + "-- b");
  EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(FormatCommandsTest, PasteBeautifiedWithoutSqlOrTextChangesNothing) {
  FakeEditBuffer buffer(m_clipboard, "abc");
  // Nothing has been put on the clipboard yet, so this call returns at hasText; the second one
  // gets as far as the engine and fails there.
  m_commands.onPasteBeautified(buffer);
  m_clipboard.setText(kNoSql);
  m_commands.onPasteBeautified(buffer);
  EXPECT_EQ(buffer.text(), "abc");
  EXPECT_FALSE(buffer.modified);
  EXPECT_EQ(m_clipboard.text(), kNoSql);
  EXPECT_TRUE(m_prompter.prompts().empty());
}

TEST_F(FormatCommandsTest, PasteBeautifiedThatWouldNotFitKeepsTheClipboard) {
  FakeEditBuffer buffer(m_clipboard, "abc");
  // With nothing selected, the 3 bytes present and the formatted text together exceed this
  // capacity by exactly one byte.
  buffer.setCapacity(3 + engine_output(kSql).size() - 1);
  m_clipboard.setText(kSql);
  m_commands.onPasteBeautified(buffer);
  EXPECT_EQ(buffer.text(), "abc");
  // The size is tested before the clipboard is emptied, so the unformatted SQL is still there.
  EXPECT_EQ(m_clipboard.text(), kSql);
  // Replacing the whole text by the formatted one fits.
  buffer.selectAll();
  m_commands.onPasteBeautified(buffer);
  EXPECT_EQ(buffer.text(), engine_output(kSql));
}

}  // namespace
}  // namespace vemo
