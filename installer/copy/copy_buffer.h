// The one transfer buffer that all copying shares: made by its first user as
// large as memory allows up to 61,440 bytes, freed when its last user is done.
#pragma once

#include <cstddef>
#include <memory>

namespace vemo::setup {

class CopyBuffer {
 public:
  // Gives a zero-filled block of the size, or nullptr when there is no memory.
  using Allocate = std::unique_ptr<unsigned char[]> (*)(std::size_t size);

  static constexpr std::size_t kWantedSize = 61440;

  explicit CopyBuffer(Allocate allocate = allocate_zeroed) : m_allocate(allocate) {}
  CopyBuffer(const CopyBuffer&) = delete;
  CopyBuffer& operator=(const CopyBuffer&) = delete;

  // Raises the use count. The first user makes the block: kWantedSize bytes
  // are asked for, halved after each failure down to 1 byte. False, with the
  // count unchanged, when not even 1 byte can be had.
  bool acquire();
  // Lowers the use count (never below 0) and frees the block at 0.
  void release();

  unsigned char* data() const { return m_block.get(); }
  // The transfer size: the size obtained, 0 while nobody uses the buffer.
  std::size_t size() const { return m_size; }
  int users() const { return m_users; }

  static std::unique_ptr<unsigned char[]> allocate_zeroed(std::size_t size);

 private:
  Allocate m_allocate;
  std::unique_ptr<unsigned char[]> m_block;
  std::size_t m_size = 0;
  int m_users = 0;
};

// The buffer of the setup program's copying.
CopyBuffer& shared_copy_buffer();

// One use of a buffer for a scope: acquires on construction, releases on
// destruction only when the acquiring worked.
class CopyBufferUse {
 public:
  explicit CopyBufferUse(CopyBuffer& buffer) : m_buffer(buffer), m_held(buffer.acquire()) {}
  ~CopyBufferUse() {
    if (m_held) m_buffer.release();
  }
  CopyBufferUse(const CopyBufferUse&) = delete;
  CopyBufferUse& operator=(const CopyBufferUse&) = delete;

  bool held() const { return m_held; }

 private:
  CopyBuffer& m_buffer;
  bool m_held;
};

}  // namespace vemo::setup
