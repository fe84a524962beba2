// libFuzzer target over the profile reader and writer. An input is a profile
// file's bytes, a section name, a key and a value, separated by 0xFF bytes.
// The file is written to a scratch folder, the entry is written into it, and
// the target aborts, so that libFuzzer keeps the input, when a write that
// reported success does not read back as written, when writing the same entry
// again changes the file, or when a refused write changed it.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/base_test_support.h"
#include "platform/profile.h"

namespace {

// A private folder for the profile file, made once; on a memory file system
// where there is one, so that the flush to disk costs nothing.
const std::string& scratch_file() {
  static const std::string path = [] {
    const std::string base = std::filesystem::is_directory("/dev/shm")
                                 ? std::string("/dev/shm")
                                 : std::filesystem::temp_directory_path().string();
    std::string folder = base + "/vemo-profile-fuzz-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) std::abort();
    return folder + "/fuzz.ini";
  }();
  return path;
}

// The next part of the input up to a 0xFF byte (or its end).
std::string_view next_part(std::string_view& rest) {
  const std::size_t end = rest.find('\xff');
  const std::string_view part = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  return part;
}

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string_view file = next_part(rest);
  const std::string section(next_part(rest));
  const std::string key(next_part(rest));
  const std::string value(next_part(rest));
  const std::string& path = scratch_file();
  vemo::write_test_file(path, file);

  if (!vemo::write_profile_string(section, key, value, path)) {
    check(vemo::read_test_file(path) == file, "a refused write leaves the file as it was");
    return 0;
  }
  check(vemo::get_profile_string(section, key, "\x01missing", path) == value,
        "a written value reads back as written");
  check(vemo::profile_has_section(section, path), "a written section is found");
  const std::string once = vemo::read_test_file(path);
  check(vemo::write_profile_string(section, key, value, path), "the same write succeeds again");
  check(vemo::read_test_file(path) == once, "writing the same entry again changes nothing");
  return 0;
}
