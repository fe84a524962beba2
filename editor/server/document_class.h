// The embeddable document class as other programs see it on the session bus:
// its names, its fixed class identifier, its error names and the limits of
// an embedded object's stored form.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vemo {

// The well-known bus name and programmatic identifier of the document class.
inline constexpr const char* kServiceName = "Vemo.Document";
// The object that makes new embedded objects; each object lives below it.
inline constexpr const char* kServerPath = "/Vemo/Document";
inline constexpr const char* kServerInterface = "Vemo.Document.Server";
inline constexpr const char* kItemInterface = "Vemo.Document.Item";

// Chosen once for the document class and never changed, so that every build
// and every registration names the class alike.
inline constexpr const char* kClassId = "{6B0E5A1C-3F4D-4E2B-9C8A-5D7E1F203A41}";
// The name containers show for an embedded object.
inline constexpr const char* kTypeName = "Sql Document";

inline constexpr const char* kErrorTooLarge = "Vemo.Document.Error.TooLarge";
inline constexpr const char* kErrorNotSupported = "Vemo.Document.Error.NotSupported";
inline constexpr const char* kErrorUnknownObject = "Vemo.Document.Error.UnknownObject";

// The largest stored form an object takes; a bus array holds at most 64 MiB.
inline constexpr std::size_t kMaxObjectBytes = 32 * 1024 * 1024;

// The one aspect with an extent: the object's content.
inline constexpr std::uint32_t kContentAspect = 1;
// The content's extent in hundredths of a millimetre, both ways.
inline constexpr int kContentExtent = 3000;

}  // namespace vemo
