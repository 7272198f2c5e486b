// CurlLibrary: libcurl, loaded at run time on first use instead of at start-up, so a run that
// never goes online does not map it and the TLS, LDAP, SSH and other libraries it pulls in.
// Shared() loads the process-wide copy under its SONAME (thread-safe; curl_global_init runs once
// with it). Either every function below is resolved, or none may be called and Error() holds one
// sentence saying why. curl's own header still gives the types, so every call is type-checked.
// The library stays loaded for the life of the process (its TLS library keeps exit handlers).
// Used by the backend client and by the server's mailer; knows nothing of either.
// Depends on: libcurl's header, the dynamic loader.
#pragma once

#include <curl/curl.h>

#include <string>

namespace sd {

class CurlLibrary {
 public:
  static constexpr const char* kSoname = "libcurl.so.4";

  // The process-wide library, loaded on the first call from any thread.
  static const CurlLibrary& Shared();

  // Loads the named library (a fixed name such as kSoname; tests name one that is missing).
  explicit CurlLibrary(const char* soname);
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  bool Loaded() const { return error_.empty(); }
  // "The online library could not be loaded: <the loader's reason>." while not loaded.
  const std::string& Error() const { return error_; }

  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&curl_easy_setopt) easySetopt = nullptr;
  decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&curl_easy_perform) easyPerform = nullptr;
  decltype(&curl_easy_strerror) easyStrerror = nullptr;
  decltype(&curl_multi_init) multiInit = nullptr;
  decltype(&curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&curl_multi_perform) multiPerform = nullptr;
  decltype(&curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;

 private:
  template <class Fn>
  void Bind(void* handle, Fn& fn, const char* symbol);
  void ResolveAll(void* handle);
  void Fail(const std::string& reason);

  std::string error_;
};

}  // namespace sd
