// Embedded objects without a bus: creation, stored form, extent, opening and
// release, with a fake of the editor's windows.
#include "editor/server/document_server.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "editor/core/edit_buffer.h"
#include "editor/server/document_class.h"

namespace vemo {
namespace {

using StoreResult = DocumentServer::StoreResult;

// Windows that hold at most capacity bytes and record what they were asked.
class FakeWindows : public ObjectWindows {
 public:
  // A refusal leaves the object closed and shown as it was, which is how server.open() comes to
  // fail for an object that is too large.
  bool openWindow(EmbeddedObject& object) override {
    if (static_cast<std::size_t>(object.data().size()) > capacity) return false;
    object.setOpen(true);
    shown = object.data();
    return true;
  }
  // On refusal the old bytes stay in shown, as in a window that keeps its text when new text does
  // not fit.
  bool reloadWindow(EmbeddedObject&, const QByteArray& bytes) override {
    if (static_cast<std::size_t>(bytes.size()) > capacity) return false;
    shown = bytes;
    return true;
  }
  // Counts the closings the server asks for; setOpen(false) then makes the object report
  // windowClosed.
  void closeWindow(EmbeddedObject& object) override {
    ++closes;
    object.setOpen(false);
  }

  // Small enough to overrun cheaply: "select 1;" takes 9 bytes and fits, while 17 bytes do not.
  std::size_t capacity = 16;
  QByteArray shown;
  int closes = 0;
};

TEST(DocumentServer, ObjectsHaveTheirOwnPathsAndStoredForms) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* first = server.createObject(":1.7");
  EmbeddedObject* second = server.createObject(":1.7");
  // Numbering starts at 1 for a new server, and two objects of the same client still get paths of
  // their own.
  EXPECT_EQ(first->path(), QStringLiteral("/Vemo/Document/1"));
  EXPECT_EQ(second->path(), QStringLiteral("/Vemo/Document/2"));
  EXPECT_EQ(server.object("/Vemo/Document/2"), second);
  EXPECT_EQ(server.object("/Vemo/Document/3"), nullptr);
  EXPECT_EQ(server.object("/Vemo/Document"), nullptr);
  EXPECT_TRUE(first->data().isEmpty());

  // The explicit length carries the data past the embedded NUL. The literal has 19 written bytes,
  // and the twentieth is its terminating NUL, so the stored form has to be binary-exact.
  const QByteArray bytes("select 1\nfrom t\r\n\0\xff", 20);
  ASSERT_EQ(server.setData(*first, bytes), StoreResult::kStored);
  EXPECT_EQ(first->data(), bytes);
  EXPECT_TRUE(second->data().isEmpty());
}

// Size is judged after each lone CR or LF is counted as two bytes, while the bytes themselves are
// stored unconverted. With limit / 2 line feeds the count is at most limit; one more takes it
// past. The object is never opened here, so the 16 bytes of FakeWindows play no part.
TEST(DocumentServer, AStoredFormIsWhatAWindowHoldsWithItsLineBreaksAsCrLf) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* object = server.createObject(":1.7");
  const auto limit = static_cast<qsizetype>(kEditBufferLimit);
  const struct {
    const char* name;
    QByteArray bytes;
    StoreResult result;
  } cases[] = {
      {"CR LF lines up to the limit", QByteArray(limit - 2, 'x') + "\r\n", StoreResult::kStored},
      {"one byte more", QByteArray(limit - 1, 'x') + "\r\n", StoreResult::kTooLargeForWindow},
      {"LF lines taking the limit as CR LF", QByteArray(limit / 2, '\n'), StoreResult::kStored},
      {"one LF more", QByteArray(limit / 2 + 1, '\n'), StoreResult::kTooLargeForWindow},
      {"one lone CR more", QByteArray(limit / 2 + 1, '\r'), StoreResult::kTooLargeForWindow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from these 9 bytes, so a refused form shows as an unchanged size of
    // 9.
    ASSERT_EQ(server.setData(*object, "select 1;"), StoreResult::kStored);
    EXPECT_EQ(server.setData(*object, c.bytes), c.result);
    EXPECT_EQ(object->data().size(), c.result == StoreResult::kStored ? c.bytes.size() : 9);
  }
}

TEST(DocumentServer, AllStoredFormsTogetherStayWithinTheLimit) {
  FakeWindows windows;
  DocumentServer server(windows);
  // One array shared by every object: the server counts each object's bytes,
  // while the test holds them once.
  const QByteArray full(static_cast<qsizetype>(kEditBufferLimit), 'x');
  QList<EmbeddedObject*> objects;
  // As many full forms as fit go in first; the remainder, room, then brings the total to exactly
  // kMaxStoredBytes.
  for (std::size_t i = 0; i < kMaxStoredBytes / kEditBufferLimit; ++i) {
    objects.append(server.createObject(":1.7"));
    ASSERT_EQ(server.setData(*objects.back(), full), StoreResult::kStored) << i;
  }
  const auto room = static_cast<qsizetype>(kMaxStoredBytes % kEditBufferLimit);
  EmbeddedObject* last = server.createObject(":1.8");
  ASSERT_EQ(server.setData(*last, QByteArray(room, 'y')), StoreResult::kStored);
  EXPECT_EQ(server.storedBytes(), kMaxStoredBytes);

  // Past the limit: refused, and the object keeps its bytes.
  EXPECT_EQ(server.setData(*last, QByteArray(room + 1, 'z')), StoreResult::kServerFull);
  EXPECT_EQ(last->data(), QByteArray(room, 'y'));
  // An object's own bytes make room for its new form; a smaller one gives room to others.
  EXPECT_EQ(server.setData(*objects.front(), full.left(full.size() - 1)), StoreResult::kStored);
  // The first object gave up one byte, so room + 1 lands exactly on the limit and room + 2 on the
  // next line is one over.
  EXPECT_EQ(server.setData(*last, QByteArray(room + 1, 'z')), StoreResult::kStored);
  EXPECT_EQ(server.setData(*last, QByteArray(room + 2, 'z')), StoreResult::kServerFull);
  // A closed object's bytes are free again.
  server.close(*objects.front());
  // Closing the first object frees kEditBufferLimit - 1 bytes, and the last object's own room + 1
  // bytes count as free too, so a full form fits.
  EXPECT_EQ(server.setData(*last, full), StoreResult::kStored);

  // The new limit is far below what is already stored, so even a single byte for a new object is
  // refused.
  server.setStoredBytesLimit(10);
  EmbeddedObject* small = server.createObject(":1.9");
  EXPECT_EQ(server.setData(*small, "x"), StoreResult::kServerFull);
}

// The limit counts UTF-8 bytes, not characters: 2048 letters of two bytes make 4096 and pass,
// while 1366 signs of three bytes make 4098 and fail.
TEST(DocumentServer, HostNamesTakeAtMost4096Utf8Bytes) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* object = server.createObject(":1.7");
  const struct {
    const char* name;
    QString text;
    bool taken;
  } cases[] = {
      {"4096 ASCII bytes", QString(4096, u'a'), true},
      {"4097 ASCII bytes", QString(4097, u'a'), false},
      {"2048 two-byte letters", QString(2048, QChar(0xE9)), true},
      {"1366 three-byte signs", QString(1366, QChar(0x20AC)), false},
  };
  for (const auto& c : cases) {
    for (const bool asApp : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (asApp ? " as the program" : " as the object"));
      // Known names are set before each try, because a refusal of either name must leave both as
      // they were.
      ASSERT_TRUE(server.setHostNames(*object, "Reports", "Q1"));
      EXPECT_EQ(server.setHostNames(*object, asApp ? c.text : "Reports", asApp ? "Q1" : c.text),
                c.taken);
      EXPECT_EQ(object->containerApp(), c.taken && asApp ? c.text : "Reports");
      EXPECT_EQ(object->containerObject(), c.taken && !asApp ? c.text : "Q1");
    }
  }
}

TEST(DocumentServer, OnlyTheContentAspectHasAnExtent) {
  EXPECT_EQ(extentOf(1), std::pair(3000, 3000));
  // The last value has the bit of aspect 1 set and still gets no extent: the aspect is compared as
  // a whole, not tested as a mask.
  for (const std::uint32_t aspect : {0u, 2u, 4u, 8u, 0xffffffffu}) {
    EXPECT_FALSE(extentOf(aspect)) << aspect;
  }
}

TEST(DocumentServer, OpenObjectShowsNewDataOrRefusesWhatItsWindowCannotHold) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* object = server.createObject(":1.7");
  ASSERT_EQ(server.setData(*object, "select 1;"), StoreResult::kStored);
  ASSERT_TRUE(server.open(*object));
  EXPECT_EQ(windows.shown, QByteArray("select 1;"));
  ASSERT_EQ(server.setData(*object, "select 2;"), StoreResult::kStored);
  EXPECT_EQ(windows.shown, QByteArray("select 2;"));
  // One byte over the window's capacity: the object must keep the form its open window still
  // shows.
  EXPECT_EQ(server.setData(*object, QByteArray(17, 'x')), StoreResult::kTooLargeForWindow);
  EXPECT_EQ(object->data(), QByteArray("select 2;"));

  EmbeddedObject* big = server.createObject(":1.7");
  // The same 17 bytes are stored here because the object is closed; the window's capacity matters
  // only once open() asks for a window.
  ASSERT_EQ(server.setData(*big, QByteArray(17, 'x')), StoreResult::kStored);
  EXPECT_FALSE(server.open(*big));
  EXPECT_FALSE(big->isOpen());
}

// Closed marks the end of the object, once, whether it was never opened,
// open, or open and its window closed by the user before.
TEST(DocumentServer, CloseSaysClosedOnceAndReleases) {
  enum class Window { kNever, kOpen, kClosedByTheUser };
  FakeWindows windows;
  DocumentServer server(windows);
  QSignalSpy released(&server, &DocumentServer::objectReleased);
  for (const Window window : {Window::kNever, Window::kOpen, Window::kClosedByTheUser}) {
    SCOPED_TRACE(static_cast<int>(window));
    EmbeddedObject* object = server.createObject(":1.7");
    QSignalSpy closed(object, &EmbeddedObject::closed);
    QSignalSpy windowClosed(object, &EmbeddedObject::windowClosed);
    if (window != Window::kNever) {
      ASSERT_TRUE(server.open(*object));
    }
    if (window == Window::kClosedByTheUser) {
      // Stands for the user closing the window: the object hears of it without closeWindow() being
      // called, so closes does not count it.
      object->setOpen(false);
      EXPECT_EQ(windowClosed.count(), 1);
      EXPECT_EQ(closed.count(), 0);
    }
    // Copied before close(), which releases the object; the lookup afterwards needs the path.
    const QString path = object->path();
    server.close(*object);
    EXPECT_EQ(closed.count(), 1);
    // For a window the user closed, the one signal came before close(), which must not send a
    // second.
    EXPECT_EQ(windowClosed.count(), window == Window::kNever ? 0 : 1);
    EXPECT_EQ(server.object(path), nullptr);
  }
  // Of the three rounds only kOpen still has a window for the server to close.
  EXPECT_EQ(windows.closes, 1);
  EXPECT_EQ(released.count(), 3);
  EXPECT_TRUE(server.objects().isEmpty());
}

}  // namespace
}  // namespace vemo
