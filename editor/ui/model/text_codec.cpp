// Decoding and encoding of document bytes, and byte-offset arithmetic over the
// editor's text.
#include "editor/ui/model/text_codec.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "platform/base/utf8_sequence.h"

namespace vemo {
namespace {

// Characters of the bytes 0x80..0x9F in Windows-1252; the five bytes the code
// page leaves unassigned map to the C1 control of the same value.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The Windows-1252 byte of c, or -1 when the code page has none.
int cp1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
    if (kCp1252High[i] == c) return static_cast<int>(0x80 + i);
  }
  return -1;
}

// Decodes bytes known to be valid UTF-8. A leading byte order mark stays a
// character of the text, so that the file's bytes come back on saving.
QString decodeUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
  return decoder.decode(bytes);
}

QString decodeWindows1252(QByteArrayView bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char b : bytes) {
    const auto u = static_cast<unsigned char>(b);
    text.append(QChar(u >= 0x80 && u <= 0x9F ? kCp1252High[u - 0x80] : char16_t(u)));
  }
  return text;
}

// Bytes the character at units[i] takes in encoding with CR LF line ends, and
// how many UTF-16 units it spans; i < size.
struct CharSize {
  int bytes;
  int units;
};

inline CharSize charSize(const char16_t* units, qsizetype i, qsizetype size,
                         TextEncoding encoding) {
  const char16_t c = units[i];
  if (c == u'\n') return {2, 1};
  if (c < 0x80 || encoding == TextEncoding::Windows1252) return {1, 1};
  if (c < 0x800) return {2, 1};
  if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
    return {4, 2};
  return {3, 1};
}

}  // namespace

bool isValidUtf8(QByteArrayView bytes) {
  for (qsizetype i = 0; i < bytes.size();) {
    const int length = static_cast<int>(
        utf8_sequence_length({bytes.data() + i, static_cast<std::size_t>(bytes.size() - i)}));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

DecodedText decodeText(QByteArrayView bytes, std::optional<TextEncoding> preferred) {
  DecodedText result;
  const bool utf8 = preferred != TextEncoding::Windows1252 && isValidUtf8(bytes);
  result.encoding = utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
  QString text = utf8 ? decodeUtf8(bytes) : decodeWindows1252(bytes);

  const qsizetype firstLf = text.indexOf(u'\n');
  const qsizetype firstCr = text.indexOf(u'\r');
  if (firstLf >= 0 && (firstCr < 0 || firstLf < firstCr)) result.lineEnd = LineEnd::Lf;
  // One pass: QString::replace moves the rest of the text at every CR LF.
  if (firstCr >= 0) {
    qsizetype out = firstCr;
    for (qsizetype in = firstCr; in < text.size(); ++in) {
      const QChar c = text[in];
      if (c == u'\r') {
        text[out++] = u'\n';
        if (in + 1 < text.size() && text[in + 1] == u'\n') ++in;
      } else {
        text[out++] = c;
      }
    }
    text.truncate(out);
  }
  result.text = std::move(text);
  return result;
}

bool canEncode(const QString& text, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8) return true;
  for (const QChar c : text) {
    if (cp1252Byte(c.unicode()) < 0) return false;
  }
  return true;
}

TextEncoding encodingFor(const QString& text, TextEncoding encoding) {
  return canEncode(text, encoding) ? encoding : TextEncoding::Utf8;
}

QByteArray encodeText(const QString& text, TextEncoding encoding, LineEnd lineEnd) {
  QByteArray bytes;
  if (encodingFor(text, encoding) == TextEncoding::Utf8) {
    bytes = text.toUtf8();
  } else {
    bytes.resize(text.size());
    for (qsizetype i = 0; i < text.size(); ++i)
      bytes[i] = static_cast<char>(cp1252Byte(text[i].unicode()));
  }
  if (lineEnd == LineEnd::Lf) return bytes;
  // Every "\n" becomes CR LF, in one pass from the back.
  const qsizetype breaks = bytes.count('\n');
  qsizetype in = bytes.size();
  bytes.resize(in + breaks);
  for (qsizetype out = bytes.size(); in > 0;) {
    const char c = bytes[--in];
    bytes[--out] = c;
    if (c == '\n') bytes[--out] = '\r';
  }
  return bytes;
}

qsizetype byteOffsetOf(const QString& text, qsizetype position, TextEncoding encoding) {
  const auto* units = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype end = std::min(position, text.size());
  qsizetype offset = 0;
  for (qsizetype i = 0; i < end;) {
    const CharSize size = charSize(units, i, text.size(), encoding);
    offset += size.bytes;
    i += size.units;
  }
  return offset;
}

qsizetype positionOfByteOffset(const QString& text, qsizetype offset, TextEncoding encoding) {
  const auto* units = reinterpret_cast<const char16_t*>(text.constData());
  qsizetype bytes = 0;
  qsizetype i = 0;
  while (i < text.size() && bytes < offset) {
    const CharSize size = charSize(units, i, text.size(), encoding);
    bytes += size.bytes;
    i += size.units;
  }
  return i;
}

}  // namespace vemo
