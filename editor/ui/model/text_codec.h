// How a document's bytes become the editor's text and back: the encoding and
// line-end style a file was loaded with are kept, so that saving what was opened
// gives the same bytes. Also maps edit-buffer byte offsets (CR and LF one each)
// to the editor's character positions.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vemo {

// Windows1252 keeps its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// as the characters U+0081 and so on, so every byte sequence decodes.
enum class TextEncoding { Utf8, Windows1252 };

enum class LineEnd { CrLf, Lf };

// A document's text with "\n" for every line break, and how its file was written.
struct DecodedText {
  QString text;
  TextEncoding encoding = TextEncoding::Utf8;
  LineEnd lineEnd = LineEnd::CrLf;
};

// True when bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

// Decodes a file: as UTF-8 when it is valid UTF-8, else as Windows-1252; with
// preferred Windows1252, always as Windows-1252. The line-end style is that of
// the first line break (CR LF when there is none); every CR LF pair then
// becomes one "\n" and a lone CR a line break as well.
DecodedText decodeText(QByteArrayView bytes, std::optional<TextEncoding> preferred = {});

// True when every character of text has a byte form in encoding.
bool canEncode(const QString& text, TextEncoding encoding);

// encoding itself when it can hold text, else UTF-8 (which holds everything).
TextEncoding encodingFor(const QString& text, TextEncoding encoding);

// Encodes text (line breaks as "\n") in encodingFor(text, encoding), writing
// each line break in the lineEnd style.
QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnd lineEnd);

// The number of bytes text[0, position) takes in encoding with CR LF line ends;
// encoding must hold text (see encodingFor).
qsizetype byteOffsetOf(const QString& text, qsizetype position, TextEncoding encoding);

// The inverse of byteOffsetOf: the first character position whose byte offset is
// at least offset (an offset inside a character or a CR LF pair rounds up), or
// text.size() for an offset at or past the end.
qsizetype positionOfByteOffset(const QString& text, qsizetype offset, TextEncoding encoding);

}  // namespace vemo
