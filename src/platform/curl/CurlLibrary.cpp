// CurlLibrary: see CurlLibrary.h.
#include "platform/curl/CurlLibrary.h"

#include <dlfcn.h>

namespace sd {

// Opens libcurl with dlopen, looks up the functions the program calls, then runs curl's global
// set-up. All three stages report through error_: while it is empty the library counts as loaded,
// and a failure fills it. Shared() relies on C++ initialising a local static once, even when
// several threads arrive together.
const CurlLibrary& CurlLibrary::Shared() {
  // Never destroyed: a worker thread may still send while the process exits.
  static const CurlLibrary* const library = new CurlLibrary(kSoname);
  return *library;
}

CurlLibrary::CurlLibrary(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    Fail(dlerror());
    return;
  }
  ResolveAll(handle);
  // A symbol that was not found leaves a null pointer, so globalInit may be called only when all
  // were resolved.
  if (!Loaded()) return;
  const CURLcode rc = globalInit(CURL_GLOBAL_DEFAULT);
  if (rc != CURLE_OK) Fail(easyStrerror(rc));
}

template <class Fn>
void CurlLibrary::Bind(void* handle, Fn& fn, const char* symbol) {
  fn = reinterpret_cast<Fn>(dlsym(handle, symbol));
  // Only the first missing symbol is reported; later look-ups still run but leave its message in
  // place.
  if (!fn && Loaded()) Fail(dlerror());
}

// The member and the symbol are named once: a member of another type fails to compile.
#define SD_CURL_BIND(member, symbol) Bind<decltype(&symbol)>(handle, member, #symbol)

void CurlLibrary::ResolveAll(void* handle) {
  SD_CURL_BIND(globalInit, curl_global_init);
  SD_CURL_BIND(easyInit, curl_easy_init);
  SD_CURL_BIND(easyCleanup, curl_easy_cleanup);
  SD_CURL_BIND(easySetopt, curl_easy_setopt);
  SD_CURL_BIND(easyGetinfo, curl_easy_getinfo);
  SD_CURL_BIND(easyPerform, curl_easy_perform);
  SD_CURL_BIND(easyStrerror, curl_easy_strerror);
  SD_CURL_BIND(multiInit, curl_multi_init);
  SD_CURL_BIND(multiCleanup, curl_multi_cleanup);
  SD_CURL_BIND(multiAddHandle, curl_multi_add_handle);
  SD_CURL_BIND(multiRemoveHandle, curl_multi_remove_handle);
  SD_CURL_BIND(multiPerform, curl_multi_perform);
  SD_CURL_BIND(multiInfoRead, curl_multi_info_read);
  SD_CURL_BIND(slistAppend, curl_slist_append);
  SD_CURL_BIND(slistFreeAll, curl_slist_free_all);
}

#undef SD_CURL_BIND

void CurlLibrary::Fail(const std::string& reason) {
  error_ = "The online library could not be loaded: " + reason + ".";
}

}  // namespace sd
