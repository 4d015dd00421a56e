// Files that hold a user's data are replaced, never rewritten in place.
#pragma once
#include <string>
#include <string_view>

namespace plat {

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames it
// over `path`. When anything fails the old file stays as it was, the temporary file is removed,
// `*error` (if given) says why, `*failedAt` (if given) at which step, and the result is false.
// A symbolic link planted at `path` is replaced, never followed.
enum class AtomicWriteStep { Create, Write, Replace };
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr, AtomicWriteStep* failedAt = nullptr);

// Reads a whole file; false when it cannot be opened or read, or is no regular file.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error = nullptr);
// The same for at most the first `maxBytes` bytes of the file.
bool ReadFileHead(const std::string& path, size_t maxBytes, std::string* bytes,
                  std::string* error = nullptr);

}  // namespace plat
