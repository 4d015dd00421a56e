// Files that hold a user's data are replaced, never rewritten in place.
#pragma once
#include <time.h>

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to disk and renames it
// over `path`. When anything fails the old file stays as it was, the temporary file is removed,
// `*error` (if given) says why, `*failedAt` (if given) at which step, and the result is false.
// A symbolic link planted at `path` is replaced, never followed.
//
// The temporary file is named "." + the file's name + ".tmp-" and six more characters, and is
// locked while it is written. A save that was stopped before its rename (the process killed, the
// machine down) leaves one behind: the next save of the same file removes every such file that
// no running save holds locked.
enum class AtomicWriteStep { Create, Write, Replace };
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr, AtomicWriteStep* failedAt = nullptr);

// The same steps for contents that `fill` writes to the temporary file's descriptor, for a copy
// streamed from another file. `fill` returns false, with errno set, when it cannot; the save then
// fails at the Write step. With `mode` not negative the new file gets those permission bits in
// place of the old file's; with `modified` that modification time. On failure errno still says
// why when the result is false.
struct ReplaceOptions {
    int mode = -1;
    const struct timespec* modified = nullptr;
};
bool ReplaceFileFrom(const std::string& path, const std::function<bool(int fd)>& fill,
                     const ReplaceOptions& options = {}, std::string* error = nullptr,
                     AtomicWriteStep* failedAt = nullptr);
// Writes all of `bytes` to a descriptor in pieces, as WriteFileAtomically writes: for `fill`.
bool WriteToTemporary(int fd, std::string_view bytes);

// Reads a whole file; false when it cannot be opened or read, or is no regular file.
bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error = nullptr);
// The same for at most the first `maxBytes` bytes of the file.
bool ReadFileHead(const std::string& path, size_t maxBytes, std::string* bytes,
                  std::string* error = nullptr);

// For the kill test: called after every step of WriteFileAtomically that changes what lies on
// disc (a leftover removed, the temporary made, each piece of at most 32768 bytes written, the
// data flushed, the rename, the folder flushed). Null, the default, calls nothing.
void SetAtomicWriteProbe(void (*probe)());

}  // namespace plat
