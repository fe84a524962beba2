// Embedded objects without a bus: creation, stored form, extent, opening and
// release, with a fake of the editor's windows.
#include "editor/server/document_server.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "editor/server/document_class.h"

namespace vemo {
namespace {

// Windows that hold at most capacity bytes and record what they were asked.
class FakeWindows : public ObjectWindows {
 public:
  bool openWindow(EmbeddedObject& object) override {
    if (static_cast<std::size_t>(object.data().size()) > capacity) return false;
    object.setOpen(true);
    shown = object.data();
    return true;
  }
  bool reloadWindow(EmbeddedObject&, const QByteArray& bytes) override {
    if (static_cast<std::size_t>(bytes.size()) > capacity) return false;
    shown = bytes;
    return true;
  }
  void closeWindow(EmbeddedObject& object) override {
    ++closes;
    object.setOpen(false);
  }

  std::size_t capacity = 16;
  QByteArray shown;
  int closes = 0;
};

TEST(DocumentServer, ObjectsHaveTheirOwnPathsAndStoredForms) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* first = server.createObject(":1.7");
  EmbeddedObject* second = server.createObject(":1.7");
  EXPECT_EQ(first->path(), QStringLiteral("/Vemo/Document/1"));
  EXPECT_EQ(second->path(), QStringLiteral("/Vemo/Document/2"));
  EXPECT_EQ(server.object("/Vemo/Document/2"), second);
  EXPECT_EQ(server.object("/Vemo/Document/3"), nullptr);
  EXPECT_EQ(server.object("/Vemo/Document"), nullptr);
  EXPECT_TRUE(first->data().isEmpty());

  const QByteArray bytes("select 1\nfrom t\r\n\0\xff", 20);
  ASSERT_TRUE(server.setData(*first, bytes));
  EXPECT_EQ(first->data(), bytes);
  EXPECT_TRUE(second->data().isEmpty());

  // Too large for the stored form: refused, and the object keeps its bytes.
  EXPECT_FALSE(
      server.setData(*first, QByteArray(static_cast<qsizetype>(kMaxObjectBytes) + 1, 'x')));
  EXPECT_EQ(first->data(), bytes);
  EXPECT_TRUE(server.setData(*second, QByteArray(static_cast<qsizetype>(kMaxObjectBytes), 'x')));
}

TEST(DocumentServer, OnlyTheContentAspectHasAnExtent) {
  EXPECT_EQ(extentOf(1), std::pair(3000, 3000));
  for (const std::uint32_t aspect : {0u, 2u, 4u, 8u, 0xffffffffu}) {
    EXPECT_FALSE(extentOf(aspect)) << aspect;
  }
}

TEST(DocumentServer, OpenObjectShowsNewDataOrRefusesWhatItsWindowCannotHold) {
  FakeWindows windows;
  DocumentServer server(windows);
  EmbeddedObject* object = server.createObject(":1.7");
  ASSERT_TRUE(server.setData(*object, "select 1;"));
  ASSERT_TRUE(server.open(*object));
  EXPECT_EQ(windows.shown, QByteArray("select 1;"));
  ASSERT_TRUE(server.setData(*object, "select 2;"));
  EXPECT_EQ(windows.shown, QByteArray("select 2;"));
  EXPECT_FALSE(server.setData(*object, QByteArray(17, 'x')));
  EXPECT_EQ(object->data(), QByteArray("select 2;"));

  EmbeddedObject* big = server.createObject(":1.7");
  ASSERT_TRUE(server.setData(*big, QByteArray(17, 'x')));
  EXPECT_FALSE(server.open(*big));
  EXPECT_FALSE(big->isOpen());
}

TEST(DocumentServer, CloseSaysClosedOnceAndReleases) {
  FakeWindows windows;
  DocumentServer server(windows);
  QSignalSpy released(&server, &DocumentServer::objectReleased);
  for (const bool open : {false, true}) {
    EmbeddedObject* object = server.createObject(":1.7");
    if (open) {
      ASSERT_TRUE(server.open(*object));
    }
    QSignalSpy closed(object, &EmbeddedObject::closed);
    const QString path = object->path();
    server.close(*object);
    EXPECT_EQ(closed.count(), 1) << open;
    EXPECT_EQ(server.object(path), nullptr);
  }
  EXPECT_EQ(windows.closes, 1);
  EXPECT_EQ(released.count(), 2);
  EXPECT_TRUE(server.objects().isEmpty());
}

}  // namespace
}  // namespace vemo
