#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

// libcurl, loaded when the first web request starts rather than with the program: it and the
// libraries it pulls in cost start-up time and memory that the first frame does not need. Only
// the functions the game uses are looked up. Private to engine/net.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_global_cleanup) global_cleanup = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_strerror) multi_strerror = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    // The library in `file`, loaded on the first call and kept for the whole process; raises a
    // std::runtime_error naming the file when it is missing or lacks a function (again on every
    // later call: a failed load is not retried).
    static const CurlLibrary& Get(const std::string& file);
};

}  // namespace eng
