// A C stream that closes itself.
#pragma once

#include <cstdio>
#include <memory>

namespace vemo {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Owns an open stream; closing it through release() and fclose lets a caller
// see whether the close failed.
using FileHandle = std::unique_ptr<FILE, FileCloser>;

}  // namespace vemo
