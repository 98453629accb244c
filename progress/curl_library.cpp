#include "progress/curl_library.h"

#include <dlfcn.h>

namespace {

std::string LoadError() {
  const char* text = dlerror();
  return std::string("libcurl could not be loaded: ") + (text ? text : "unknown error");
}

// False when the library lacks the symbol; dlerror() then says which.
template <typename Pointer>
bool Resolve(void* library, const char* name, Pointer& entry) {
  entry = reinterpret_cast<Pointer>(dlsym(library, name));
  return entry != nullptr;
}

}  // namespace

CurlLibrary OpenCurlLibrary(const char* soname) {
  CurlLibrary curl;
  // RTLD_NOW: a missing dependency fails here, not mid-request. RTLD_LOCAL
  // keeps libcurl's symbols out of the game's own lookups.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    curl.error = LoadError();
    return curl;
  }
  decltype(&curl_global_init) global_init = nullptr;
  if (!Resolve(library, "curl_global_init", global_init) || !Resolve(library, "curl_easy_init", curl.easy_init) ||
      !Resolve(library, "curl_easy_setopt", curl.easy_setopt) ||
      !Resolve(library, "curl_easy_perform", curl.easy_perform) ||
      !Resolve(library, "curl_easy_strerror", curl.easy_strerror) ||
      !Resolve(library, "curl_easy_cleanup", curl.easy_cleanup)) {
    curl.error = LoadError();
    return curl;
  }
  // Done here, once, because curl_easy_init's own implicit global set-up
  // is not thread-safe and requests run on worker threads.
  const CURLcode started = global_init(CURL_GLOBAL_DEFAULT);
  if (started != CURLE_OK) curl.error = std::string("libcurl could not be started: ") + curl.easy_strerror(started);
  return curl;
}

const CurlLibrary& Curl() {
  static const CurlLibrary curl = OpenCurlLibrary("libcurl.so.4");
  return curl;
}
