// The server switches of the command line.
#include "editor/server/start_mode.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(StartMode, SwitchesInEitherFormAndAnyCase) {
  const struct {
    QStringList arguments;
    StartMode mode;
  } cases[] = {
      {{"vemo"}, StartMode::Normal},
      {{"vemo", "-Embedding"}, StartMode::Embedding},
      {{"vemo", "/embedding"}, StartMode::Embedding},
      {{"vemo", "-EMBEDDING"}, StartMode::Embedding},
      {{"vemo", "/Automation"}, StartMode::Automation},
      {{"vemo", "-aUtOmAtIoN"}, StartMode::Automation},
      // A file name, a longer word or a bare prefix is no switch.
      {{"vemo", "query.txt"}, StartMode::Normal},
      {{"vemo", "-Embeddings"}, StartMode::Normal},
      {{"vemo", "Embedding"}, StartMode::Normal},
      {{"vemo", "-"}, StartMode::Normal},
      // The program's own name is not an argument.
      {{"/Embedding"}, StartMode::Normal},
      {{"vemo", "notes.txt", "-Automation", "-Embedding"}, StartMode::Automation},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseStartMode(c.arguments), c.mode) << c.arguments.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace vemo
