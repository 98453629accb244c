#pragma once
// libcurl, opened with dlopen on the first HTTP request instead of linked:
// the library and the long chain it pulls in (TLS, Kerberos, LDAP, SSH...)
// would otherwise be mapped and relocated, resident, in every race, which
// never touches the network. Only the HTTP client includes this.
#include <curl/curl.h>

#include <string>

// The entry points the HTTP client calls, typed from curl.h so they cannot
// drift from the library's own declarations. They may be called only when
// error is empty.
struct CurlLibrary {
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  std::string error;  // why the library cannot be used; empty when it can
};

// Opens the named library, resolves the entry points and runs
// curl_global_init. The library is never closed: its TLS back end registers
// exit handlers that must find it mapped. curl_global_init is not
// thread-safe, so the game opens libcurl once, through Curl().
CurlLibrary OpenCurlLibrary(const char* soname);

// The process's libcurl ("libcurl.so.4"), opened by the first caller from
// whichever thread and kept for the rest of the run.
const CurlLibrary& Curl();
