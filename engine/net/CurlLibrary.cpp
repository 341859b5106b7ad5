/*
 * Opens libcurl at run time and fills a table of its functions, so the program does not link
 * against it. Get keeps one outcome for each file name, a filled table or the text of the failure,
 * and later calls answer from that.
 */
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace eng {
namespace {

// The slot's type comes from curl's own header, so the cast gives the looked-up address the
// declared signature.
template <class Fn>
void Resolve(void* library, const std::string& file, Fn& slot, const char* name) {
    slot = reinterpret_cast<Fn>(dlsym(library, name));
    if (!slot) {
        throw std::runtime_error("web requests: " + file + " has no " + name);
    }
}

CurlLibrary Load(const std::string& file) {
    // Kept loaded until the process ends: libcurl's global state lives as long.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, and reading it clears it, so it is called once and kept.
        const char* why = dlerror();
        throw std::runtime_error("web requests: libcurl could not be loaded from " + file + " (" +
                                 (why ? why : "no reason given") +
                                 "); install the libcurl4 package");
    }
    CurlLibrary c;
    Resolve(library, file, c.global_init, "curl_global_init");
    Resolve(library, file, c.global_cleanup, "curl_global_cleanup");
    Resolve(library, file, c.easy_init, "curl_easy_init");
    Resolve(library, file, c.easy_cleanup, "curl_easy_cleanup");
    Resolve(library, file, c.easy_setopt, "curl_easy_setopt");
    Resolve(library, file, c.easy_getinfo, "curl_easy_getinfo");
    Resolve(library, file, c.easy_strerror, "curl_easy_strerror");
    Resolve(library, file, c.multi_init, "curl_multi_init");
    Resolve(library, file, c.multi_cleanup, "curl_multi_cleanup");
    Resolve(library, file, c.multi_add_handle, "curl_multi_add_handle");
    Resolve(library, file, c.multi_remove_handle, "curl_multi_remove_handle");
    Resolve(library, file, c.multi_perform, "curl_multi_perform");
    Resolve(library, file, c.multi_info_read, "curl_multi_info_read");
    Resolve(library, file, c.multi_strerror, "curl_multi_strerror");
    Resolve(library, file, c.slist_append, "curl_slist_append");
    Resolve(library, file, c.slist_free_all, "curl_slist_free_all");
    return c;
}

}  // namespace

const CurlLibrary& CurlLibrary::Get(const std::string& file) {
    struct Outcome {
        std::optional<CurlLibrary> library;
        std::string failure;
    };
    static std::mutex lock;
    static std::map<std::string, Outcome> outcomes;
    // Held during the load as well, so two threads asking first for the same file do not both load
    // it.
    const std::lock_guard guard(lock);
    // `first` is true only for a new entry. Map entries do not move when others are added, so the
    // reference returned below stays valid.
    const auto [it, first] = outcomes.try_emplace(file);
    Outcome& outcome = it->second;
    if (first) {
        try {
            outcome.library = Load(file);
        } catch (const std::runtime_error& e) {
            outcome.failure = e.what();
        }
    }
    if (!outcome.library) {
        throw std::runtime_error(outcome.failure);
    }
    return *outcome.library;
}

}  // namespace eng
