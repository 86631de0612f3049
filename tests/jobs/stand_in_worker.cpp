// A stand-in for both worker programs in the tests of how many workers run at once and when
// their time begins: it keeps the request it was started with in a file named by its process
// number, in the folder this program lies in, then waits a minute without answering. The tests
// copy it into a folder of their own and start that copy.
#include "tests/jobs/own_process_id.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

std::filesystem::path ownFolder()
{
#ifdef _WIN32
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return std::filesystem::path(path).parent_path();
#else
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
#endif
}

} // namespace

int main()
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const std::string request((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    // Written under another name first, so that a test never reads half a request.
    const std::filesystem::path folder = ownFolder();
    const std::string number = std::to_string(ownProcessId());
    {
        std::ofstream file(folder / ("writing." + number), std::ios::binary);
        file << request;
    }
    std::filesystem::rename(folder / ("writing." + number), folder / ("started." + number));
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}
