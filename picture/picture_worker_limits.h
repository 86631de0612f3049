#pragma once

#include <cstdint>

// The limits pelmora-picture-worker puts itself under before it reads its request, since it
// decodes pictures from anywhere.

#ifdef __SANITIZE_ADDRESS__
// Instrumented code runs slower (the largest pictures take up to 5 s); the limit grows with it
// so that they still convert in a sanitizer build.
inline constexpr unsigned pictureWorkerCpuSeconds = 10;
#else
// The largest picture the decode bound lets through, converted to a GIF and a JPEG copy and
// rendered twice, takes under 3 s; a picture made to keep the decoder busy (a progressive JPEG
// of thousands of scans) is ended by SIGXCPU after this much CPU time.
inline constexpr unsigned pictureWorkerCpuSeconds = 4;
#endif

// The largest picture the decode bound lets through peaks below 300 MB, the download and the
// libraries included; the rest is room for address space that is reserved but never touched
// (thread stacks, malloc arenas). An allocation beyond it fails instead of growing the worker
// without end.
inline constexpr std::uint64_t pictureWorkerAddressSpaceBytes = std::uint64_t{512} << 20;

// A sanitizer build cannot limit its address space (AddressSanitizer reserves terabytes for its
// shadow memory), so AddressSanitizer's own resident-memory limit stands in for it, with room
// for the shadow memory and the quarantine of freed blocks.
inline constexpr unsigned pictureWorkerSanitizerRssMiB = 1024;
