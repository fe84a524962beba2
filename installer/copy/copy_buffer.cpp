// The shared transfer buffer and its use count.
#include "installer/copy/copy_buffer.h"

#include <new>

namespace vemo::setup {

std::unique_ptr<unsigned char[]> CopyBuffer::allocate_zeroed(std::size_t size) {
  return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[size]());
}

bool CopyBuffer::acquire() {
  if (m_users == 0) {
    // Under memory pressure a smaller transfer size beats no copy at all.
    for (std::size_t size = kWantedSize; size >= 1 && !m_block; size /= 2) {
      m_block = m_allocate(size);
      if (m_block) m_size = size;
    }
    if (!m_block) return false;
  }
  ++m_users;
  return true;
}

void CopyBuffer::release() {
  if (m_users == 0) return;
  if (--m_users == 0) {
    m_block.reset();
    m_size = 0;
  }
}

CopyBuffer& shared_copy_buffer() {
  static CopyBuffer buffer;
  return buffer;
}

}  // namespace vemo::setup
