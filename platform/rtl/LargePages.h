// A hint for large buffers written once in full (the lines of a list of a million values): the
// system backs them with large pages, so that their first writes take a page fault per 2 MiB
// rather than one per 4 KiB.
#pragma once
#include <cstddef>

namespace vcl {

// Advises large pages for the whole 2 MiB blocks inside [data, data + bytes); smaller buffers and
// systems without the advice are left as they are.
void AdviseLargePages(const void* data, size_t bytes);

}  // namespace vcl
