// Document bytes through decode and encode, and byte offsets over the text.
#include "editor/ui/model/text_codec.h"

#include <gtest/gtest.h>

#include "editor/core/edit_buffer.h"

namespace vemo {
namespace {

// Runs document bytes through decodeText and encodeText and checks that they come back unchanged,
// then covers the inputs where they do not or where the choice of encoding is steered by the
// caller. The later tests check byteOffsetOf and positionOfByteOffset against each other, and the
// full byte length against editBufferLength, which is given the raw file bytes instead of the
// decoded text.
struct RoundTripCase {
  const char* name;
  QByteArray bytes;
  TextEncoding encoding;
  LineEnd lineEnd;
  QString text;  // the decoded text, line breaks as "\n"
};

TEST(TextCodec, FilesDecodeAsExpectedAndSaveToTheSameBytes) {
  // No case mixes line-end styles, since encodeText writes one style for the whole text. Files
  // without a break expect CrLf, the default, and still come back unchanged because there is no
  // break to write. One bad sequence decides for the whole file: in "ab" E2 82 the third byte is
  // missing, so all four bytes are read as Windows-1252, where E2 stays U+00E2 and 82 becomes
  // U+201A. The case with a NUL passes its length, as a plain literal would end at the NUL.
  const RoundTripCase cases[] = {
      {"empty file", "", TextEncoding::Utf8, LineEnd::CrLf, ""},
      {"CR LF lines", "select a\r\nfrom b\r\n", TextEncoding::Utf8, LineEnd::CrLf,
       "select a\nfrom b\n"},
      {"LF lines", "select a\nfrom b", TextEncoding::Utf8, LineEnd::Lf, "select a\nfrom b"},
      {"UTF-8 letters", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\r\n", TextEncoding::Utf8,
       LineEnd::CrLf, QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\n")},
      {"UTF-8 byte order mark kept", "\xEF\xBB\xBFx\n", TextEncoding::Utf8, LineEnd::Lf,
       QString(QChar(0xFEFF)) + "x\n"},
      {"Windows-1252 euro, no-break space and 0xFF", "\x80\xA0\xFF\r\n", TextEncoding::Windows1252,
       LineEnd::CrLf, QString(QChar(0x20AC)) + QChar(0xA0) + QChar(0xFF) + "\n"},
      {"the five unassigned bytes", "\x81\x8D\x8F\x90\x9D", TextEncoding::Windows1252,
       LineEnd::CrLf, QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D)},
      {"overlong UTF-8 is not UTF-8", "\xC0\xAF", TextEncoding::Windows1252, LineEnd::CrLf,
       QString(QChar(0xC0)) + QChar(0xAF)},
      {"UTF-8 surrogate is not UTF-8", "\xED\xA0\x80", TextEncoding::Windows1252, LineEnd::CrLf,
       QString(QChar(0xED)) + QChar(0xA0) + QChar(0x20AC)},
      {"truncated sequence is not UTF-8", "ab\xE2\x82", TextEncoding::Windows1252, LineEnd::CrLf,
       QString("ab") + QChar(0xE2) + QChar(0x201A)},
      {"NUL and 0x1A bytes kept", QByteArray("a\0b\x1A", 4), TextEncoding::Utf8, LineEnd::CrLf,
       QString("a") + QChar(0) + "b" + QChar(0x1A)},
  };
  for (const RoundTripCase& c : cases) {
    SCOPED_TRACE(c.name);
    // No preference is passed, so the encoding has to be found from the bytes alone.
    const DecodedText decoded = decodeText(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.lineEnd, c.lineEnd);
    EXPECT_EQ(decoded.text, c.text);
    // The round trip depends on handing back the encoding and line end that decodeText reported;
    // fixed values would change some of these files.
    EXPECT_EQ(encodeText(decoded.text, decoded.encoding, decoded.lineEnd), c.bytes);
  }
}

TEST(TextCodec, MixedLineEndsTakeTheStyleOfTheFirstBreak) {
  // The first LF is at index 1 and the first CR at index 3, so the style is Lf although a CR LF
  // follows.
  EXPECT_EQ(decodeText("a\nb\r\nc\rd").lineEnd, LineEnd::Lf);
  const DecodedText crlf = decodeText("a\r\nb\nc\rd");
  EXPECT_EQ(crlf.lineEnd, LineEnd::CrLf);
  EXPECT_EQ(crlf.text, "a\nb\nc\nd");
  // Saving evens out mixed breaks: the lone LF and the lone CR both come back as CR LF, so such a
  // file does not keep its bytes.
  EXPECT_EQ(encodeText(crlf.text, crlf.encoding, crlf.lineEnd), "a\r\nb\r\nc\r\nd");
}

TEST(TextCodec, PreferredWindows1252KeepsBytesThatAreAlsoUtf8) {
  // C3 A9 is valid UTF-8 for one letter, but the preference skips that check and each byte becomes
  // a character of its own.
  const DecodedText decoded = decodeText("\xC3\xA9", TextEncoding::Windows1252);
  EXPECT_EQ(decoded.encoding, TextEncoding::Windows1252);
  EXPECT_EQ(decoded.text, QString(QChar(0xC3)) + QChar(0xA9));
  // A preference for Utf8 forces nothing: decodeText only compares with Windows1252, so invalid
  // bytes would still fall back.
  EXPECT_EQ(decodeText("\xC3\xA9", TextEncoding::Utf8).text, QString(QChar(0xE9)));
}

TEST(TextCodec, TextWindows1252CannotHoldIsSavedAsUtf8) {
  const QString text = QString(QChar(0xE9)) + QChar(0x4E2D);  // é and a CJK letter
  EXPECT_FALSE(canEncode(text, TextEncoding::Windows1252));
  EXPECT_EQ(encodingFor(text, TextEncoding::Windows1252), TextEncoding::Utf8);
  // The fallback covers the whole text, so the first letter also takes two bytes, C3 A9, although
  // Windows-1252 has the single byte E9 for it.
  EXPECT_EQ(encodeText(text, TextEncoding::Windows1252, LineEnd::Lf), "\xC3\xA9\xE4\xB8\xAD");
  // A C1 control other than the five kept ones has no Windows-1252 byte.
  EXPECT_FALSE(canEncode(QString(QChar(0x80)), TextEncoding::Windows1252));
}

TEST(TextCodec, ByteOffsetsCountLineBreaksAsTwoAndCharactersInTheirEncoding) {
  struct OffsetCase {
    QString text;
    TextEncoding encoding;
    qsizetype position;
    qsizetype offset;
  };
  // Seven UTF-16 units whose characters start at bytes 0 (a), 1 (the break), 3 (é), 5 (the euro
  // sign), 8 (the surrogate pair) and 12 (z). Position 5 lies between the two surrogates and is
  // left out of the table: byteOffsetOf counts the whole pair and gives 12, which maps back to 6.
  const QString mixed = QString::fromUtf8("a\n\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z");
  const OffsetCase cases[] = {
      {"ab\ncd", TextEncoding::Utf8, 0, 0},
      {"ab\ncd", TextEncoding::Utf8, 2, 2},
      {"ab\ncd", TextEncoding::Utf8, 3, 4},
      {"ab\ncd", TextEncoding::Utf8, 5, 6},
      {mixed, TextEncoding::Utf8, 2, 3},   // after "a" CR LF
      {mixed, TextEncoding::Utf8, 3, 5},   // é is two bytes
      {mixed, TextEncoding::Utf8, 4, 8},   // the euro sign three
      {mixed, TextEncoding::Utf8, 6, 12},  // the surrogate pair four
      {QString(QChar(0xE9)) + "\nx", TextEncoding::Windows1252, 3, 4},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.text.toStdString() + " at " + std::to_string(c.position));
    EXPECT_EQ(byteOffsetOf(c.text, c.position, c.encoding), c.offset);
    // The way back is exact only because each listed position is the start of a character or the
    // end of the text.
    EXPECT_EQ(positionOfByteOffset(c.text, c.offset, c.encoding), c.position);
  }
  // Offsets between the CR and the LF, inside a character or past the end round up.
  EXPECT_EQ(positionOfByteOffset("ab\ncd", 3, TextEncoding::Utf8), 3);
  // é takes bytes 3 and 4, so offset 4 is inside it and gives the position after it.
  EXPECT_EQ(positionOfByteOffset(mixed, 4, TextEncoding::Utf8), 3);
  EXPECT_EQ(positionOfByteOffset("ab", 99, TextEncoding::Utf8), 2);
}

// The length the window and the embedding server judge a file by is the one
// its decoded text has in an edit buffer.
TEST(TextCodec, EditBufferLengthIsTheDecodedTextsLengthWithCrLf) {
  // The odd sequences test how CR and LF pair up: the seventh file splits into CR LF, CR, CR LF,
  // LF and CR, five breaks and so 10 bytes. The one starting with E9 is not UTF-8 and counts 1 + 2
  // + 1 + 2 = 6 bytes in Windows-1252.
  const QByteArray files[] = {
      "",
      "select 1;",
      "a\r\nb\r\n",
      "a\nb\n",
      "\n\n\n",
      "a\rb\r",
      "\r\n\r\r\n\n\r",
      "\xC3\xA9\n\xE2\x82\xAC",
      "\xE9\n\x81\r",
      "x\r",
  };
  for (const QByteArray& file : files) {
    SCOPED_TRACE(file.toStdString());
    const DecodedText decoded = decodeText(file);
    // Breaks count as two bytes whatever the file's own style, so "a\nb\n" has length 6 although
    // the file has 4 bytes.
    EXPECT_EQ(editBufferLength({file.data(), static_cast<std::size_t>(file.size())}),
              static_cast<std::size_t>(
                  byteOffsetOf(decoded.text, decoded.text.size(), decoded.encoding)));
  }
}

}  // namespace
}  // namespace vemo
