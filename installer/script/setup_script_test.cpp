// The setup script's loader and lookups on small script texts: the image bytes
// the byte machine builds, section and key lookups, fields, number parsing and
// outputs cut at their capacity.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "installer/script/setup_script.h"

namespace vemo::setup {
namespace {

using namespace std::string_literals;

InfImage load(const std::string& script) {
  InfImage image;
  EXPECT_TRUE(infLoadBytes(image, script));
  return image;
}

std::string image_text(const InfImage& image) {
  return std::string(image.bytes().begin(), image.bytes().end());
}

TEST(InfLoader, BuildsTheImageBytes) {
  struct Case {
    std::string script;
    std::string image;
  };
  const Case cases[] = {
      {"", "\0\0\x1a"s},
      // The line end that closes the file is never examined.
      {"[a]\r\nk=v\r\n", "[a]\0k=v\0\0\x1a"s},
      {"[a]\nk=v\n", "[a]\0k=v\0\0\x1a"s},
      // A last line without a line end loses its last character.
      {"[a]\nk=vx", "[a]\0k=v\0\0\x1a"s},
      {"[a]\r\nk=v\r\n\x1a", "[a]\0k=v\0\0\0\x1a"s},
      // Blanks go outside quotes and stay inside; a comment ends the line;
      // a header gets an empty line in front unless it opens the file.
      {"[a]\n  k = \"x y\"  ; note\n[b]\n", "[a]\0k=\"x y\"\0\0[b]\0\0\x1a"s},
      {"\n\n[a]\n", "\0\0[a]\0\0\x1a"s},
      // Comment lines and blank lines leave nothing behind.
      {"[a]\n; note\n\n   \nk=v\n", "[a]\0k=v\0\0\x1a"s},
      // A semicolon starts a comment between quotes too; the next line starts
      // unquoted. CR goes even between quotes.
      {"[a]\nk=\"x;y\"\nz=\"1\r2\"\n", "[a]\0k=\"x\0z=\"12\"\0\0\x1a"s},
      {"[a]\n;only a comment", "[a]\0\0\x1a"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.script));
    EXPECT_EQ(image_text(load(c.script)), c.image);
  }
}

TEST(InfLoader, RefusesScriptsBeyondSixteenBitsAndKeepsTheFirstImage) {
  const std::string largest = "[a]\nk=v\n" + std::string(65535 - 8, ' ');
  InfImage image;
  EXPECT_TRUE(infLoadBytes(image, largest));
  EXPECT_TRUE(image.loaded());

  InfImage too_large;
  EXPECT_FALSE(infLoadBytes(too_large, largest + " "));
  EXPECT_FALSE(too_large.loaded());

  EXPECT_TRUE(infLoadBytes(image, "[b]\nk=w\n"));
  std::string value;
  EXPECT_TRUE(infLookup(image, "a.k", value, 64));
  EXPECT_FALSE(infLookup(image, "b.k", value, 64));
}

TEST(InfLookup, FindsSectionsAndKeys) {
  struct Case {
    std::string script;
    std::string name;
    bool found;
    std::string value;
  };
  const Case cases[] = {
      {"[d]\nk=value", "d.k", true, "valu"},
      {"[d]\r\nk=value\r\n", "d.k", true, "value"},
      {"[d]\nk=value\n\x1a", "d.k", true, "value"},
      // Header spelling: blanks, letter case, text after the bracket, and the
      // punctuation pairs that differ only in bit 0x20.
      {"[ Di sks ]  trailing text\nk=v\n", "DISKS.k", true, "v"},
      {"[a[b]\nk=v\n", "a{b.k", true, "v"},
      {"[disks]\nk=v\n", "disk.k", false, ""},
      // Lines ahead of the first header belong to no section.
      {"k=v\n[d]\nj=w\n", "d.k", false, ""},
      // An empty section is missing and hides a later one of the same name.
      {"[d]\n[d]\nk=v\n", "d.k", false, ""},
      {"[d]\n; nothing here\n\n[e]\nk=v\n[d]\nk=w\n", "d.k", false, ""},
      {"[e]\nk=v\n[d]\n", "d.k", false, ""},
      {"[d]\nk=1\n[d]\nk=2\n", "d.k", true, "1"},
      {"[e]\nk=1\n[d]\nk=2\n", "d.k", true, "2"},
      // A key is never the beginning of a longer key.
      {"[d]\n10=ten\n1=one\n", "d.1", true, "one"},
      {"[d]\n1=one\n10=ten\n", "d.10", true, "ten"},
      {"[d]\n10=ten\n", "d.1", false, ""},
      {"[d]\nKey=a\nkey=b\n", "d.kEY", true, "a"},
      {"[d]\nk=v\n", "d.j", false, ""},
      // Quotes keep inner blanks and are taken off the ends; inner quotes stay.
      {"[d]\nk = \"a b \"\n", "d.k", true, "a b"},
      {"[d]\nk = a b\n", "d.k", true, "ab"},
      {"[d]\nk=\"a\"b\"\n", "d.k", true, "a\"b"},
      {"[d]\nk=\"a,b\"\n", "d.k", true, "a,b"},
      {"[d]\nk=\"a;b\"\n", "d.k", true, "a"},
      {"[d]\nk=\n", "d.k", true, ""},
      // A list of fields comes back unchanged, quotes included.
      {"[d]\nk=\"a b\",c\n", "d.k", true, "\"a b\",c"},
      {"[d]\nk=a=b\n", "d.k", true, "a=b"},
      // The name splits at its last full stop.
      {"[needed.space]\nminspace=123\n", "needed.space.minspace", true, "123"},
      {"[d]\nk=v\n", "disks", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.script) + " " + c.name);
    const InfImage image = load(c.script);
    std::string value = "stale";
    EXPECT_EQ(infLookup(image, c.name, value, 128), c.found);
    EXPECT_EQ(value, c.value);
  }
}

TEST(InfLookup, WalksTheLinesOfOneSection) {
  const InfImage image = load("k=before\n[g]\nA,a.exe\n; comment\nB,b.exe\n\nC=c.exe\n[h]\nx\n");
  InfLine line = infFindSection(image, "G");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(infLineCount(line), 3);
  EXPECT_STREQ(line, "A,a.exe");
  line = infNextLine(line);
  EXPECT_STREQ(line, "B,b.exe");
  // A key search starts at the line it is given.
  std::string value;
  EXPECT_TRUE(infGetKey(line, "c", value, 64));
  EXPECT_EQ(value, "c.exe");
  line = infNextLine(line);
  EXPECT_STREQ(line, "C=c.exe");
  EXPECT_FALSE(infGetKey(line, "A,a.exe", value, 64));
  EXPECT_EQ(infNextLine(line), nullptr);
  EXPECT_EQ(infNextLine(nullptr), nullptr);
  EXPECT_EQ(infLineCount(nullptr), 0);
  EXPECT_FALSE(infGetKey(nullptr, "k", value, 64));

  value = "stale";
  EXPECT_FALSE(infGetSectionKey(image, "missing", "k", value, 64));
  EXPECT_EQ(value, "");
  EXPECT_FALSE(infGetSectionKey(image, "h", "x", value, 64));
}

TEST(InfLookup, NothingIsFoundBeforeAScriptIsLoaded) {
  const InfImage image;
  std::string value = "stale";
  EXPECT_EQ(infFindSection(image, "d"), nullptr);
  EXPECT_FALSE(infLookup(image, "d.k", value, 64));
  EXPECT_EQ(value, "");
}

TEST(InfLookup, NameMayBeTheOutputItself) {
  const InfImage image = load("[dialog]\ncaption=\"Vemo Setup\"\n");
  std::string text = "dialog.caption";
  EXPECT_TRUE(infLookup(image, text, text, 128));
  EXPECT_EQ(text, "Vemo Setup");
}

TEST(InfGetField, TakesFieldsOfLinesAndValues) {
  struct Case {
    std::string text;
    int n;
    bool found;
    std::string field;
  };
  const Case cases[] = {
      {"1=.\\disk1,\"Disk 1\"", 1, true, ".\\disk1"},
      {"1=.\\disk1,\"Disk 1\"", 2, true, "Disk 1"},
      {"1=.\\disk1,\"Disk 1\"", 3, false, ""},
      {"a,b", 3, false, ""},
      {"a,", 2, true, ""},
      {"a,,c", 2, true, ""},
      {"a,,c", 3, true, "c"},
      {"", 1, true, ""},
      {"a", 0, false, ""},
      // Separators between quotes do not split.
      {"\"x,y\",z", 1, true, "x,y"},
      {"\"x,y\",z", 2, true, "z"},
      // An equals sign between quotes before any separator: no key part.
      {"\"a=b\",c", 1, true, "a=b"},
      {"\"a=b\",c", 2, true, "c"},
      {"\"a=b\"=c", 2, true, "c"},
      // Only the first separator can end a key.
      {"key=a,b", 1, true, "a"},
      {"key=a,b", 2, true, "b"},
      {"a,key=b", 2, true, "key"},
      {"a,key=b", 3, true, "b"},
      // Blanks go at both ends, quoted trailing ones too; inner ones stay.
      {" a b , \"c \" ", 1, true, "a b"},
      {" a b , \"c \" ", 2, true, "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text) + " field " + std::to_string(c.n));
    std::string field = "stale";
    EXPECT_EQ(infGetField(c.text, c.n, field, 128), c.found);
    EXPECT_EQ(field, c.field);
  }
}

TEST(InfCapacity, OutputsAreCutToTheirCapacity) {
  const InfImage image = load("[d]\nplain=abcdef\nlist=a,bcdef\nquoted=\"ab cd\"\n");
  struct Case {
    std::string name;
    std::size_t capacity;
    std::string value;
  };
  const Case cases[] = {
      {"d.plain", 0, ""},       {"d.plain", 1, ""},   {"d.plain", 4, "abc"},
      {"d.plain", 7, "abcdef"}, {"d.list", 4, "a,b"}, {"d.quoted", 4, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " capacity " + std::to_string(c.capacity));
    std::string value;
    EXPECT_TRUE(infLookup(image, c.name, value, c.capacity));
    EXPECT_EQ(value, c.value);
  }
  std::string field;
  EXPECT_TRUE(infGetField("x,abcdef", 2, field, 4));
  EXPECT_EQ(field, "abc");
  EXPECT_TRUE(infGetField("x,abcdef", 2, field, 0));
  EXPECT_EQ(field, "");
}

TEST(InfParseNumber, ReadsLeadingDigitsWrappingIn32Bits) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  const Case cases[] = {
      {"123", 123},
      {"007", 7},
      {"42abc", 42},
      {"", 0},
      {" 5", 0},
      {"-5", 0},
      {"+5", 0},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MIN},
      {"4294967295", -1},
      {"4294967296", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(infParseNumber(c.text), c.value) << c.text;
  }
}

}  // namespace
}  // namespace vemo::setup
