#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

template <class Fn>
void Resolve(void* library, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    if (!slot) {
        throw std::runtime_error(std::string("web requests: ") + CurlLibrary::kFile + " has no " +
                                 name);
    }
}

CurlLibrary Load() {
    // Kept loaded until the process ends: libcurl's global state lives as long.
    void* library = dlopen(CurlLibrary::kFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        throw std::runtime_error(std::string("web requests: libcurl could not be loaded (") +
                                 (why ? why : CurlLibrary::kFile) +
                                 "); install the libcurl4 package");
    }
    CurlLibrary c;
    Resolve(library, c.global_init, "curl_global_init");
    Resolve(library, c.global_cleanup, "curl_global_cleanup");
    Resolve(library, c.easy_init, "curl_easy_init");
    Resolve(library, c.easy_cleanup, "curl_easy_cleanup");
    Resolve(library, c.easy_setopt, "curl_easy_setopt");
    Resolve(library, c.easy_getinfo, "curl_easy_getinfo");
    Resolve(library, c.easy_strerror, "curl_easy_strerror");
    Resolve(library, c.multi_init, "curl_multi_init");
    Resolve(library, c.multi_cleanup, "curl_multi_cleanup");
    Resolve(library, c.multi_add_handle, "curl_multi_add_handle");
    Resolve(library, c.multi_remove_handle, "curl_multi_remove_handle");
    Resolve(library, c.multi_perform, "curl_multi_perform");
    Resolve(library, c.multi_info_read, "curl_multi_info_read");
    Resolve(library, c.multi_strerror, "curl_multi_strerror");
    Resolve(library, c.slist_append, "curl_slist_append");
    Resolve(library, c.slist_free_all, "curl_slist_free_all");
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get() {
    static std::mutex lock;
    static std::optional<CurlLibrary> loaded;
    static std::string failure;
    const std::lock_guard guard(lock);
    if (!loaded && failure.empty()) {
        try {
            loaded = Load();
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
    }
    if (!loaded) {
        throw std::runtime_error(failure);
    }
    return *loaded;
}

}  // namespace eng
