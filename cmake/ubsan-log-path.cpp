// Linked into the library in sanitizer builds only (scripts/sanitize.sh).
//
// With g++, UndefinedBehaviorSanitizer is a runtime of its own (libubsan)
// beside AddressSanitizer's (libasan). Both export the report-path setter,
// and libasan, loaded first, wins: libubsan reads log_path from
// UBSAN_OPTIONS, but its call to set the path reaches libasan's copy, and its
// own reports stay on the error stream. Calling libubsan's copy directly
// sends them to log_path as well. With clang both live in one runtime, there
// is no libubsan to find, and nothing is done.

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

__attribute__((constructor)) void sendUbsanReportsToLogPath()
{
    void *ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD);
    const char *options = std::getenv("UBSAN_OPTIONS");
    if (!ubsan || !options)
        return;
    using SetReportPath = void (*)(const char *);
    const auto setReportPath = reinterpret_cast<SetReportPath>(dlsym(ubsan, "__sanitizer_set_report_path"));
    const std::string all(options);
    const std::string key = "log_path=";
    for (std::size_t start = 0; setReportPath && start < all.size();) {
        const std::size_t end = std::min(all.find(':', start), all.size());
        if (all.compare(start, key.size(), key) == 0)
            setReportPath(all.substr(start + key.size(), end - start - key.size()).c_str());
        start = end + 1;
    }
}

} // namespace
