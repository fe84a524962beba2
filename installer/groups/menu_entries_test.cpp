// Menu file names, the escapes of desktop entries and Exec lines, and the
// command reader.
#include "installer/groups/menu_entries.h"

#include <gtest/gtest.h>

#include "installer/groups/menu_command.h"

namespace vemo::setup {
namespace {

// Compares the name, escape and entry functions with literal results, and feeds the command reader
// good and bad texts. Several checks are tables of input and expected output, printed with the
// input on failure, so a changed rule shows up as the row that fails. Nothing is written to disk.
TEST(MenuEntriesTest, StemsKeepLettersAndDigitsOnly) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Vemo2", "vemo-Vemo2"}, {"../x", "vemo-_2E_2E_2Fx"}, {"a/b", "vemo-a_2Fb"},
      {"a_2F", "vemo-a_5F2F"},  // differs from "a/"
      {"a/", "vemo-a_2F"},     {"A-b c", "vemo-A_2Db_20c"}, {"\xE9", "vemo-_E9"},
  };
  for (const auto& [name, stem] : cases) EXPECT_EQ(menu_stem(name), stem) << name;
  EXPECT_EQ(group_item_file("a/b", "Run me"), "vemo-a_2Fb-Run_20me.desktop");
  EXPECT_EQ(group_item_prefix("a/b"), "vemo-a_2Fb-");
}

// In the row with \xE9 that byte announces three bytes but a blank follows, so the text is read as
// Windows characters: E9 becomes C3 A9 and 80 becomes E2 82 AC.
TEST(MenuEntriesTest, DesktopValuesAreUtf8AndEscaped) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Vemo Editor", "Vemo Editor"},
      {" lead", "\\slead"},
      {"a\\b\tc", "a\\\\b\\tc"},
      {"line\nbreak\x01", "linebreak"},
      {"Caf\xE9 \x80", "Caf\xC3\xA9 \xE2\x82\xAC"},  // Windows character set
      {"Caf\xC3\xA9", "Caf\xC3\xA9"},                // already UTF-8
      {"\xC3\x28", "\xC3\x83("},                     // not UTF-8
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(desktop_value(text), value) << text;
}

// The expected texts are those before desktop_value runs, so a "$" in quotes has one backslash
// here and not two.
TEST(MenuEntriesTest, ExecArgumentsAreQuotedWhenTheyHoldReservedCharacters) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/opt/vemo/vemo", "/opt/vemo/vemo"},
      {"/opt/my apps/$x/vemo", "\"/opt/my apps/\\$x/vemo\""},
      {"/opt/a\"b`c\\d", "\"/opt/a\\\"b\\`c\\\\d\""},
      {"/opt/100%/vemo", "/opt/100%%/vemo"},
      {"/opt/it's", "\"/opt/it's\""},
  };
  for (const auto& [argument, exec] : cases) EXPECT_EQ(exec_argument(argument), exec) << argument;
}

TEST(MenuEntriesTest, ItemEntryNamesItsGroupCategory) {
  EXPECT_EQ(item_entry_text("Vemo", "Help", "xdg-open /opt/vemo/help.html", ""),
            "[Desktop Entry]\nType=Application\nName=Help\n"
            "Exec=xdg-open /opt/vemo/help.html\nCategories=X-vemo-Vemo;\n");
  // The group "<&>" would break the XML if written as it is; its stem holds the three characters
  // as _3C_26_3E.
  const std::string merge = merge_file_text("<&>");
  EXPECT_NE(merge.find("<Directory>vemo-_3C_26_3E.directory</Directory>"), std::string::npos);
  EXPECT_NE(merge.find("<Category>X-vemo-_3C_26_3E</Category>"), std::string::npos);
}

TEST(MenuCommandTest, ReadsExactlyOneCommand) {
  // The quoted comma stays in its argument, the two adjoining commas give an empty one, and the
  // case of the name is kept.
  const auto item = parse_menu_command("[AddItem(/a b/c,\"T, x\",,7)]");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->name, "AddItem");
  EXPECT_EQ(item->args, (std::vector<std::string>{"/a b/c", "T, x", "", "7"}));

  const auto exit = parse_menu_command("[exitprogman()]");
  ASSERT_TRUE(exit);
  EXPECT_TRUE(exit->args.empty());

  // The name ends at the first "(" and the arguments at the final ")]", so parentheses in between
  // belong to the text.
  const auto with_parens = parse_menu_command("[creategroup(Vemo (1))]");
  ASSERT_TRUE(with_parens);
  EXPECT_EQ(with_parens->args, (std::vector<std::string>{"Vemo (1)"}));

  for (std::string_view bad :
       {"", "creategroup(a)", "[creategroup(a)", "[creategroup a]", "[(a)]", "[create2(a)]",
        "[creategroup(\"a)]", "[creategroup(a)][deletegroup(b)]", "[creategroup(a)]x"}) {
    EXPECT_FALSE(parse_menu_command(bad)) << bad;
  }
}

}  // namespace
}  // namespace vemo::setup
