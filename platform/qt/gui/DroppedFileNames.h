// The files a file manager drops, as the bytes that name them. A drop
// carries them as a text/uri-list: one URI a line, each byte of a name that
// is not plain ASCII percent-encoded. The toolkit decodes those as UTF-8,
// which loses a name that is not; here they are decoded byte for byte.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The local paths of the list, in its order; nullopt when any of them is not
// a local file's (another scheme, another host, a query or a fragment), as
// such a drop names nothing this program can read. Comment lines and blank
// ones are skipped.
std::optional<std::vector<std::string>> DroppedFileNames(const std::string& UriList);
