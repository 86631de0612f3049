#pragma once

#include <windows.h>

#include <utility>

// A handle of the system, closed when it goes. Null and INVALID_HANDLE_VALUE both stand for none,
// since the system's calls answer with one or the other.
class WindowsHandle final {
public:
    WindowsHandle() = default;
    explicit WindowsHandle(HANDLE handle) : handle_(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
    ~WindowsHandle()
    {
        if (handle_ != nullptr)
            CloseHandle(handle_);
    }
    WindowsHandle(WindowsHandle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    WindowsHandle& operator=(WindowsHandle&& other) noexcept
    {
        std::swap(handle_, other.handle_);
        return *this;
    }
    WindowsHandle(const WindowsHandle&) = delete;
    WindowsHandle& operator=(const WindowsHandle&) = delete;

    bool valid() const { return handle_ != nullptr; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};
