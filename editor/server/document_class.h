// The embeddable document class as other programs see it on the session bus:
// its names, its fixed class identifier, its error names and the limits of
// what the server takes from containers.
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

// An object's stored form is at most what an editor window holds (see
// editBufferLength), so that every stored object can be opened; a bus array
// holds at most 64 MiB, which is more.

// The most bytes the stored forms of all objects together take, so that
// clients together cannot make the server hold all the memory there is.
inline constexpr std::size_t kMaxStoredBytes = std::size_t{256} * 1024 * 1024;

// The longest container name SetHostNames takes, in UTF-8 bytes: the window
// title made from it stays quick to draw.
inline constexpr std::size_t kMaxHostNameBytes = 4096;

// The one aspect with an extent: the object's content.
inline constexpr std::uint32_t kContentAspect = 1;
// The content's extent in hundredths of a millimetre, both ways.
inline constexpr int kContentExtent = 3000;

}  // namespace vemo
