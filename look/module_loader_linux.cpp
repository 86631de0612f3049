#include "look/module_loader.h"

#include "look/elf_image.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

bool writeAll(int file, std::span<const unsigned char> bytes)
{
    const unsigned char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file, next, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::optional<MemoryModule> loadModuleFromMemory(std::span<const unsigned char> image)
{
    if (!isHostSharedObject(image))
        return std::nullopt;
    MemoryModule module;
    module.file = ::memfd_create("pelmora-skin-engine", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (module.file < 0)
        return std::nullopt;
    // Sealed before it is opened: the code the loader maps can no longer change under it.
    if (!writeAll(module.file, image)
        || ::fcntl(module.file, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        freeModule(module);
        return std::nullopt;
    }
    // The file stays open while the module is loaded, so no later module can be given the same
    // path and be taken by the loader for this one.
    const std::string path = "/proc/self/fd/" + std::to_string(module.file);
    module.handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module.handle == nullptr) {
        ::dlerror(); // the refusal is the answer; its text is not kept for a later caller
        freeModule(module);
        return std::nullopt;
    }
    return module;
}

void* findExport(const MemoryModule& module, const char* name)
{
    if (module.handle == nullptr || name == nullptr)
        return nullptr;
    void* address = ::dlsym(module.handle, name);
    // dlsym also searches the libraries the module depends on: only the module's own exports count.
    link_map* owner = nullptr;
    link_map* found = nullptr;
    Dl_info info;
    if (address == nullptr || ::dlinfo(module.handle, RTLD_DI_LINKMAP, &owner) != 0
        || ::dladdr1(address, &info, reinterpret_cast<void**>(&found), RTLD_DL_LINKMAP) == 0 || found != owner)
        return nullptr;
    return address;
}

void freeModule(MemoryModule& module)
{
    if (module.handle != nullptr)
        ::dlclose(module.handle);
    if (module.file >= 0)
        ::close(module.file);
    module = {};
}
