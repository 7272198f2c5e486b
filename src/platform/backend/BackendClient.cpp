// BackendClient: see BackendClient.h. One libcurl multi handle, made on the first request (libcurl
// is loaded then); each call is one easy handle whose completion is picked up in Poll(). Errors
// that need no network (offline, not logged in, libcurl missing) are queued and delivered on the
// next Poll(), so no callback ever runs inside the call.
#include "platform/backend/BackendClient.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "platform/curl/CurlLibrary.h"

namespace sd {

using json = nlohmann::json;

namespace {

// Equals 4,194,304 bytes. OnBody applies it to the running total of one response, so a body of
// exactly this size still passes and one more byte ends the transfer.
constexpr std::size_t kMaxResponseBytes = 4u << 20;

std::atomic<BackendClient*> g_current{nullptr};

// The replace handler swaps invalid UTF-8 for the replacement character. With the library's
// default handler, dump would throw on such text, for example in a display name the player typed,
// and the exception would leave through the API call.
std::string Dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// A finished HTTP exchange, before the operation reads it.
struct Outcome {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  int retryAfter = 0;
  std::string transport;  // curl's error text
};

// Reads a whole number field in the int32 range; false if absent or of another type.
bool ReadInt32(const json& j, const char* name, std::int32_t* out) {
  // The value is widened to 64 bits before the range check, so 3000000000 is refused instead of
  // wrapping to a negative number. A fraction such as 1.5 is refused too, because its JSON type is
  // not integer. On failure *out is left untouched.
  auto it = j.find(name);
  if (it == j.end() || !it->is_number_integer()) return false;
  const auto v = it->get<std::int64_t>();
  if (v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  *out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadString(const json& j, const char* name, std::string* out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}

// The player id and the token are required and must not be empty. The display name and the
// lifetime are optional: when they are absent, the caller's defaults stay as they were. A false
// return makes Call report BadResponse, and no session is begun.
bool ParseLogin(const json& j, std::string* player, std::string* token, std::string* name,
                std::int64_t* expires) {
  if (!ReadString(j, "PlayerId", player) || !ReadString(j, "SessionToken", token)) return false;
  ReadString(j, "DisplayName", name);
  auto it = j.find("SessionExpiresInSeconds");
  if (it != j.end() && it->is_number_integer()) *expires = it->get<std::int64_t>();
  return !player->empty() && !token->empty();
}

}  // namespace

struct BackendClient::Impl {
  // One exchange and the memory libcurl points into while it runs. Start hands out the address of
  // this record, its body and its error buffer, so the record must neither move nor die before
  // Cleanup has released the easy handle.
  struct Request {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string operation, method, url, body;
    std::string response;
    int retryAfter = 0;
    bool tooLarge = false;
    // Starts zeroed, which lets Poll tell from the first character whether libcurl wrote a
    // message.
    char errbuf[CURL_ERROR_SIZE] = {};
    std::chrono::steady_clock::time_point started;
    std::string session;  // the session token sent, empty for calls without one
    std::function<void(const Outcome&)> finish;
  };

  // A reference to the owning client's config_, not a copy, so the trimming of baseUrl in the
  // client's constructor is seen here. It also means config_ must outlive this object.
  BackendClientConfig& cfg;
  const CurlLibrary* curl;  // null until the first request picks the process-wide library
  CURLM* multi = nullptr;
  // Held through unique_ptr so that growth of the vector or an erase moves only the pointers; the
  // records themselves keep the addresses given to libcurl.
  std::vector<std::unique_ptr<Request>> inFlight;
  std::deque<std::function<void()>> deferred;  // local outcomes, run on the next Poll
  std::string sessionToken;
  std::string playerId;
  bool loggedIn = false;
  // When the service said the session ends; none while it said nothing.
  std::optional<std::chrono::steady_clock::time_point> sessionEnds;
  LogCallback log;
  // The thread that constructs the client becomes the one allowed to call it and to poll it.
  std::thread::id mainThread = std::this_thread::get_id();

  Impl(BackendClientConfig& c, const CurlLibrary* library) : cfg(c), curl(library) {}

  // Easy handles leave the multi handle before it is cleaned up, the order libcurl asks for. No
  // finish function is called and the deferred queue is simply dropped. A multi handle exists only
  // once curl has been set, so the pointer needs no check here.
  ~Impl() {
    for (auto& r : inFlight) Cleanup(*r);
    if (multi) curl->multiCleanup(multi);
  }

  // The multi handle, made on first use; null (with the reason in `error`) when libcurl is missing.
  CURLM* Multi(std::string& error) {
    if (!curl) curl = &CurlLibrary::Shared();
    if (!curl->Loaded()) {
      error = curl->Error();
      return nullptr;
    }
    // The handle is kept for later calls. If creation fails it stays null, so the next call tries
    // again.
    if (!multi) multi = curl->multiInit();
    if (!multi) error = "The online library could not start a transfer.";
    return multi;
  }

  // Detaches the easy handle before freeing it, and frees the header list only after the handle
  // that used it. Both pointers are nulled, so a second call on the same request does nothing.
  void Cleanup(Request& r) {
    if (r.easy) {
      curl->multiRemoveHandle(multi, r.easy);
      curl->easyCleanup(r.easy);
      r.easy = nullptr;
    }
    if (r.headers) curl->slistFreeAll(r.headers);
    r.headers = nullptr;
  }

  // Called from the parse step of login and registration, so the client already counts as logged
  // in when the game's success callback runs. A second login simply replaces the first one's
  // token, player and end time.
  void BeginSession(const std::string& token, const std::string& player,
                    std::int64_t expiresInSeconds) {
    sessionToken = token;
    playerId = player;
    loggedIn = true;
    sessionEnds.reset();
    // A lifetime of 3600 sets the end one hour from the moment the answer is handled. Zero or a
    // negative value leaves sessionEnds unset, and then only a 401 ends the session.
    if (expiresInSeconds > 0)
      sessionEnds = std::chrono::steady_clock::now() + std::chrono::seconds(expiresInSeconds);
  }

  // The login is over: nothing of it is kept, and later calls need a new one.
  void EndSession(const std::string& why) {
    // Makes repeated calls harmless: the logout is logged once per login.
    if (!loggedIn) return;
    loggedIn = false;
    sessionToken.clear();
    playerId.clear();
    sessionEnds.reset();
    Log(BackendLogLevel::Warning, "BACKEND: logged out: " + why);
  }

  // Expiry is noticed lazily: no timer runs, and the session is cleared when someone asks after
  // the end time. The steady clock keeps changes to the device's wall clock from shortening or
  // extending it.
  bool LoggedIn() {
    if (loggedIn && sessionEnds && std::chrono::steady_clock::now() >= *sessionEnds)
      EndSession("the session has expired");
    return loggedIn;
  }

  void Log(BackendLogLevel level, const std::string& line) {
    if (log)
      log(static_cast<int>(level), line);
    else
      std::fprintf(stderr, "%s\n", line.c_str());
  }

  // Impl's state has no lock, so the thread check stands in for one. A caller that gets false must
  // return without touching that state.
  bool OnMainThread(const char* what) {
    if (std::this_thread::get_id() == mainThread) return true;
    Log(BackendLogLevel::Error,
        std::string("BACKEND: ") + what + " called off the main thread; ignored");
    return false;
  }

  BackendError MakeError(const std::string& op, const std::string& method, const std::string& path,
                         const std::string& code, const std::string& message) const {
    BackendError e;
    e.Operation = op;
    e.Method = method;
    e.Url = cfg.baseUrl.empty() ? path : cfg.baseUrl + path;
    e.ErrorCode = code;
    e.ErrorMessage = message;
    return e;
  }

  // Queues the failure so that the caller's callback cannot run before the call has returned.
  // Capturing this is sound because the queue belongs to the same Impl and is destroyed with it.
  void Defer(Failure onError, BackendError e) {
    deferred.push_back([this, onError = std::move(onError), e = std::move(e)] {
      Log(BackendLogLevel::Warning, "BACKEND: " + e.GenerateErrorReport());
      if (onError) onError(e);
    });
  }

  static std::size_t OnBody(char* data, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<Request*>(user);
    const std::size_t len = size * n;
    // The check comes before the append, so the buffer never grows past the limit. Returning fewer
    // bytes than were offered makes libcurl fail the transfer with a write error, and tooLarge
    // lets Poll put a clearer reason in the transport detail.
    if (r->response.size() + len > kMaxResponseBytes) {
      r->tooLarge = true;
      return 0;  // aborts the transfer
    }
    r->response.append(data, len);
    return len;
  }

  static std::size_t OnHeader(char* data, std::size_t size, std::size_t n, void* user) {
    auto* r = static_cast<Request*>(user);
    const std::size_t len = size * n;
    // Header data from libcurl is not null-terminated. The copy is, which the atoi below relies
    // on.
    std::string line(data, len);
    static const std::string key = "retry-after:";
    if (line.size() > key.size()) {
      std::string head = line.substr(0, key.size());
      for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      // "Retry-After: 120" gives 120. The date form of the header does not start with a digit, so
      // atoi gives 0, the same value as when the header is absent.
      if (head == key) r->retryAfter = std::atoi(line.c_str() + key.size());
    }
    // The full length must be returned even for headers of no interest, since any other count
    // aborts the transfer.
    return len;
  }

  // Starts one exchange; `finish` turns its outcome into exactly one callback.
  void Start(const std::string& op, const char* method, const std::string& path, const json& body,
             bool withSession, std::function<void(const Outcome&)> finish) {
    auto r = std::make_unique<Request>();
    r->operation = op;
    r->method = method;
    r->url = cfg.baseUrl + path;
    r->body = Dump(body);
    r->finish = std::move(finish);
    r->started = std::chrono::steady_clock::now();
    r->easy = curl->easyInit();
    CURL* e = r->easy;
    r->headers = curl->slistAppend(r->headers, "Content-Type: application/json");
    r->headers = curl->slistAppend(r->headers, "Accept: application/json");
    // An empty value removes the header. Otherwise libcurl may send "Expect: 100-continue" with
    // larger bodies and wait for the server's go-ahead.
    r->headers = curl->slistAppend(r->headers, "Expect:");
    if (withSession) {
      // Remembers the token this request went out with, so that a late 401 can be matched against
      // the login current at that time.
      r->session = sessionToken;
      r->headers = curl->slistAppend(r->headers, (cfg.sessionHeader + ": " + sessionToken).c_str());
    }
    curl->easySetopt(e, CURLOPT_URL, r->url.c_str());
    curl->easySetopt(e, CURLOPT_CUSTOMREQUEST, method);
    // libcurl does not copy this data, it keeps the pointer. That is why the text lives in the
    // request record and not in a local variable.
    curl->easySetopt(e, CURLOPT_POSTFIELDS, r->body.c_str());
    curl->easySetopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->body.size()));
    curl->easySetopt(e, CURLOPT_HTTPHEADER, r->headers);
    curl->easySetopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
    curl->easySetopt(e, CURLOPT_WRITEDATA, r.get());
    curl->easySetopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl->easySetopt(e, CURLOPT_HEADERDATA, r.get());
    curl->easySetopt(e, CURLOPT_ERRORBUFFER, r->errbuf);
    // Lets Poll get from a finished easy handle back to its Request.
    curl->easySetopt(e, CURLOPT_PRIVATE, r.get());
    // Keeps libcurl from using signals for timeouts, which would be process-wide and unsuitable in
    // a program with several threads.
    curl->easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // The configuration is in seconds and libcurl takes whole milliseconds, so 2.5 becomes 2500.
    curl->easySetopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.timeoutSeconds * 1000));
    curl->easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(cfg.connectTimeoutSeconds * 1000));
    curl->easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are not followed, so a 302 arrives as the final status. Being outside 200 to 299,
    // it ends in the error callback.
    curl->easySetopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    if (!cfg.userAgent.empty()) curl->easySetopt(e, CURLOPT_USERAGENT, cfg.userAgent.c_str());
    if (curl->multiAddHandle(multi, e) != CURLM_OK) {
      Outcome o;
      o.code = CURLE_FAILED_INIT;
      o.transport = "could not queue the request";
      auto fin = std::move(r->finish);
      Cleanup(*r);
      deferred.push_back([fin = std::move(fin), o] { fin(o); });
      return;
    }
    inFlight.push_back(std::move(r));
  }

  // The error record for a failed exchange (no answer, or an HTTP error answer).
  BackendError ErrorFrom(const Request& r, const Outcome& o) const {
    BackendError err;
    err.Operation = r.operation;
    err.Method = r.method;
    err.Url = r.url;
    err.HttpCode = static_cast<int>(o.status);
    err.RetryAfterSeconds = o.retryAfter;
    err.TransportDetail = o.transport;
    if (o.code != CURLE_OK) {
      char secs[32];
      // Groups transport failures into three codes for the game. An oversized answer takes the
      // default branch as NetworkError, with the exact cause left in TransportDetail.
      switch (o.code) {
        case CURLE_OPERATION_TIMEDOUT:
          // %g drops needless zeros, so 10.0 reads "10" and 2.5 reads "2.5".
          std::snprintf(secs, sizeof secs, "%g", cfg.timeoutSeconds);
          err.ErrorCode = "Timeout";
          err.ErrorMessage =
              std::string("The backend service did not answer within ") + secs + " seconds.";
          break;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
          err.ErrorCode = "ConnectionFailed";
          err.ErrorMessage = "Could not connect to the backend service at " + cfg.baseUrl + ".";
          break;
        default:
          err.ErrorCode = "NetworkError";
          err.ErrorMessage = std::string("The request to the backend service failed: ") +
                             curl->easyStrerror(o.code) + ".";
      }
      return err;
    }
    // Parsing without exceptions yields a discarded value for bad input, which is not an object.
    // An HTML page sent with status 503 therefore falls through to "The backend service answered
    // HTTP 503." and the code HttpError.
    const json j = json::parse(o.body, nullptr, false);
    if (j.is_object()) {
      ReadString(j, "ErrorMessage", &err.ErrorMessage);
      ReadString(j, "ErrorCode", &err.ErrorCode);
      ReadString(j, "Field", &err.Field);
    }
    if (err.ErrorMessage.empty()) {
      err.ErrorMessage = "The backend service answered HTTP " + std::to_string(o.status) + ".";
    }
    if (err.ErrorCode.empty()) err.ErrorCode = "HttpError";
    return err;
  }

  // Sends a request whose 2xx answer is read by `parse`; exactly one of ok/onError runs.
  template <class Result>
  void Call(const std::string& op, const char* method, const std::string& path, const json& body,
            bool needsSession, std::function<bool(const json&, Result*)> parse, Success<Result> ok,
            Failure onError) {
    // Off the main thread the call is logged and dropped, and neither callback runs, because even
    // queuing an error would touch unlocked state.
    if (!OnMainThread(op.c_str())) return;
    // The order of the checks decides which error is seen: offline wins over a missing login. Both
    // come before Multi, so such calls do not load libcurl.
    if (cfg.offline || cfg.baseUrl.empty()) {
      Defer(std::move(onError),
            MakeError(op, method, path, "Offline",
                      "The game is running offline: the backend service is switched off "
                      "(--backend off or no backend configured)."));
      return;
    }
    if (needsSession && !LoggedIn()) {
      Defer(std::move(onError),
            MakeError(op, method, path, "NotLoggedIn", "No player is logged in."));
      return;
    }
    std::string why;
    if (!Multi(why)) {
      Defer(std::move(onError), MakeError(op, method, path, "NetworkError", why));
      return;
    }
    Start(op, method, path, body, needsSession,
          [this, op, parse = std::move(parse), ok = std::move(ok),
           onError = std::move(onError)](const Outcome& o) {
            const Request& r = *current;
            const bool success = o.code == CURLE_OK && o.status >= 200 && o.status < 300;
            if (success) {
              Result result;
              // An empty 2xx body, as with a 204, counts as an empty object. Each parse function
              // then decides whether missing fields are acceptable.
              const json j = json::parse(o.body.empty() ? "{}" : o.body, nullptr, false);
              bool parsed = false;
              // Only reading the answer is guarded. The success callback runs after the try block,
              // so an exception from game code is not mistaken for a bad answer.
              try {
                parsed = j.is_object() && parse(j, &result);
              } catch (const std::exception&) {
                parsed = false;
              }
              if (parsed) {
                if (ok) ok(result);
                return;
              }
              // Reuses ErrorFrom for the URL, status and retry time, then overwrites the code and
              // message, since the 2xx status alone would describe no error.
              BackendError err = ErrorFrom(r, o);
              err.ErrorCode = "BadResponse";
              err.ErrorMessage = "The backend service sent an answer the client cannot read.";
              Log(BackendLogLevel::Warning, "BACKEND: " + err.GenerateErrorReport());
              if (onError) onError(err);
              return;
            }
            BackendError err = ErrorFrom(r, o);
            Log(BackendLogLevel::Warning, "BACKEND: " + err.GenerateErrorReport());
            // The service no longer knows the session sent (expired, or ended by a new
            // password): the client is logged out, unless a newer login came meanwhile.
            if (o.code == CURLE_OK && o.status == 401 && !r.session.empty() &&
                r.session == sessionToken)
              EndSession("the service ended the session (" + err.ErrorCode + ")");
            if (onError) onError(err);
          });
  }

  void Poll() {
    if (!OnMainThread("Poll")) return;
    // Local outcomes queued before this frame; ones queued by these callbacks wait a frame.
    std::deque<std::function<void()>> due;
    // Swapping first means callbacks may push to deferred while this loop runs without disturbing
    // the iteration.
    due.swap(deferred);
    for (auto& f : due) f();

    // Besides saving work, this keeps curl and multi from being used before any request has
    // created them.
    if (inFlight.empty()) return;
    int running = 0;
    curl->multiPerform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl->multiInfoRead(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Request* raw = nullptr;
      curl->easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&raw));
      Outcome o;
      // Copied now because the message belongs to libcurl and becomes invalid once Cleanup removes
      // the handle.
      o.code = msg->data.result;
      curl->easyGetinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &o.status);
      if (o.code != CURLE_OK) {
        o.transport = raw->errbuf[0] ? raw->errbuf : curl->easyStrerror(o.code);
        if (raw->tooLarge) o.transport = "answer larger than 4 MiB";
      }
      o.body = std::move(raw->response);
      o.retryAfter = raw->retryAfter;
      // Take the request out of the flight list before its callback, which may start others.
      std::unique_ptr<Request> req;
      for (auto it = inFlight.begin(); it != inFlight.end(); ++it) {
        if (it->get() == raw) {
          req = std::move(*it);
          inFlight.erase(it);
          break;
        }
      }
      if (!req) continue;
      // Releases the libcurl handles before the callback; the record itself lives on in req until
      // the end of this pass, so the callback can still read its URL and session.
      Cleanup(*req);
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - req->started)
                          .count();
      Log(BackendLogLevel::Info, "BACKEND: " + req->method + " " + req->url + " -> " +
                                     (o.code == CURLE_OK ? std::to_string(o.status) : "no answer") +
                                     " in " + std::to_string(ms) + " ms");
      current = req.get();
      req->finish(o);
      current = nullptr;
    }
  }

  const Request* current = nullptr;  // the request whose callback is running
};

// baseUrl stays empty, so calls fail as Offline until the caller fills it in.
BackendClientConfig BackendClientConfig::ForGame(const GameIdentity& identity) {
  BackendClientConfig c;
  c.titleId = identity.titleId;
  c.sessionHeader = identity.sessionHeader;
  c.userAgent = identity.name + "-BackendClient/1";
  return c;
}

BackendClient::BackendClient(BackendClientConfig config, const CurlLibrary* curl)
    : config_(std::move(config)), impl_(std::make_unique<Impl>(config_, curl)) {
  while (config_.baseUrl.size() > 8 && config_.baseUrl.back() == '/') config_.baseUrl.pop_back();
}

BackendClient::~BackendClient() {
  BackendClient* self = this;
  // Clears the global pointer only if it still names this client, so destroying an old client does
  // not unset a newer one. The local copy is needed because a failed exchange overwrites its first
  // argument.
  g_current.compare_exchange_strong(self, nullptr);
}

BackendClient* BackendClient::Current() {
  return g_current.load();
}
// Stores the pointer without taking ownership. Null is the value for no current client.
void BackendClient::SetCurrent(BackendClient* client) {
  g_current.store(client);
}

void BackendClient::SetLogCallback(LogCallback log) {
  impl_->log = std::move(log);
}
// Although const, this can end an expired session and write a log line, because the state sits
// behind impl_.
bool BackendClient::IsClientLoggedIn() const {
  return impl_->LoggedIn();
}
const std::string& BackendClient::PlayerId() const {
  return impl_->playerId;
}
void BackendClient::Poll() {
  impl_->Poll();
}
int BackendClient::PendingCount() const {
  // A request leaves its queue before its callback runs, so a callback does not count itself.
  return static_cast<int>(impl_->inFlight.size() + impl_->deferred.size());
}

void BackendClient::LoginWithEmailAddress(const LoginWithEmailAddressRequest& request,
                                          Success<LoginResult> onSuccess, Failure onError) {
  json body = {{"Email", request.Email},
               {"Password", request.Password},
               {"TitleId", request.TitleId.empty() ? config_.titleId : request.TitleId}};
  Impl* impl = impl_.get();
  impl_->Call<LoginResult>(
      "LoginWithEmailAddress", "POST", "/api/v1/sessions", body, false,
      [impl](const json& j, LoginResult* r) {
        if (!ParseLogin(j, &r->PlayerId, &r->SessionToken, &r->DisplayName,
                        &r->SessionExpiresInSeconds)) {
          return false;
        }
        auto it = j.find("NewlyCreated");
        // A missing or non-boolean field reads as false and does not fail the login.
        r->NewlyCreated = it != j.end() && it->is_boolean() && it->get<bool>();
        impl->BeginSession(r->SessionToken, r->PlayerId, r->SessionExpiresInSeconds);
        return true;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::RegisterUser(const RegisterUserRequest& request,
                                 Success<RegisterUserResult> onSuccess, Failure onError) {
  json body = {{"Email", request.Email},
               {"Password", request.Password},
               {"DisplayName", request.DisplayName},
               {"TitleId", request.TitleId.empty() ? config_.titleId : request.TitleId}};
  // Sent only when the caller set it, so an unset option stays distinct from an explicit false.
  if (request.RequireBothUsernameAndEmail) {
    body["RequireBothUsernameAndEmail"] = *request.RequireBothUsernameAndEmail;
  }
  Impl* impl = impl_.get();
  impl_->Call<RegisterUserResult>(
      "RegisterUser", "POST", "/api/v1/players", body, false,
      [impl](const json& j, RegisterUserResult* r) {
        if (!ParseLogin(j, &r->PlayerId, &r->SessionToken, &r->DisplayName,
                        &r->SessionExpiresInSeconds)) {
          return false;
        }
        // A registration is a login: the player counts as logged in from here on.
        impl->BeginSession(r->SessionToken, r->PlayerId, r->SessionExpiresInSeconds);
        return true;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::SendAccountRecoveryEmail(const SendAccountRecoveryEmailRequest& request,
                                             Success<SendAccountRecoveryEmailResult> onSuccess,
                                             Failure onError) {
  json body = {{"Email", request.Email},
               {"TitleId", request.TitleId.empty() ? config_.titleId : request.TitleId}};
  impl_->Call<SendAccountRecoveryEmailResult>(
      "SendAccountRecoveryEmail", "POST", "/api/v1/recovery-mails", body, false,
      [](const json&, SendAccountRecoveryEmailResult*) { return true; }, std::move(onSuccess),
      std::move(onError));
}

void BackendClient::UpdatePlayerStatistics(const UpdatePlayerStatisticsRequest& request,
                                           Success<UpdatePlayerStatisticsResult> onSuccess,
                                           Failure onError) {
  json list = json::array();
  for (const StatisticUpdate& u : request.Statistics) {
    json item = {{"StatisticName", u.StatisticName}, {"Value", u.Value}};
    if (u.Version) item["Version"] = *u.Version;
    if (u.Level) item["Level"] = *u.Level;
    list.push_back(std::move(item));
  }
  impl_->Call<UpdatePlayerStatisticsResult>(
      "UpdatePlayerStatistics", "PUT", "/api/v1/me/statistics", json{{"Statistics", list}}, true,
      [](const json& j, UpdatePlayerStatisticsResult* r) {
        auto it = j.find("Statistics");
        // An answer without the list is accepted and gives an empty result, while a list of the
        // wrong type or one bad entry rejects the whole answer.
        if (it == j.end()) return true;
        if (!it->is_array()) return false;
        for (const json& s : *it) {
          StatisticTaken t;
          if (!s.is_object() || !ReadString(s, "StatisticName", &t.StatisticName) ||
              !ReadInt32(s, "Submitted", &t.Submitted) || !ReadInt32(s, "Taken", &t.Taken)) {
            return false;
          }
          // Read through a local so that Remaining is assigned only when the answer holds a valid
          // number.
          std::int32_t remaining = 0;
          if (ReadInt32(s, "Remaining", &remaining)) t.Remaining = remaining;
          r->Statistics.push_back(std::move(t));
        }
        return true;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::GetLeaderboard(const GetLeaderboardRequest& request,
                                   Success<GetLeaderboardResult> onSuccess, Failure onError) {
  json body = {{"StatisticName", request.StatisticName}, {"StartPosition", request.StartPosition}};
  if (request.MaxResultsCount) body["MaxResultsCount"] = *request.MaxResultsCount;
  impl_->Call<GetLeaderboardResult>(
      "GetLeaderboard", "POST", "/api/v1/leaderboards/query", body, true,
      [](const json& j, GetLeaderboardResult* r) {
        auto it = j.find("Leaderboard");
        // Here the list is required, unlike in UpdatePlayerStatistics. An empty array is fine and
        // gives no entries.
        if (it == j.end() || !it->is_array()) return false;
        for (const json& e : *it) {
          if (!e.is_object()) return false;
          PlayerLeaderboardEntry entry;
          if (!ReadInt32(e, "Position", &entry.Position) ||
              !ReadInt32(e, "StatValue", &entry.StatValue)) {
            return false;
          }
          // The return values are ignored on purpose: an entry without an id or a display name is
          // still listed, with that field left at its default.
          ReadString(e, "PlayerId", &entry.PlayerId);
          ReadString(e, "DisplayName", &entry.DisplayName);
          r->Leaderboard.push_back(std::move(entry));
        }
        return true;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::GetPlayerStatistics(const GetPlayerStatisticsRequest& request,
                                        Success<GetPlayerStatisticsResult> onSuccess,
                                        Failure onError) {
  // Made an object explicitly because a default json value is null and would be sent as "null".
  // With no names given, the body is "{}".
  json body = json::object();
  if (!request.StatisticNames.empty()) body["StatisticNames"] = request.StatisticNames;
  impl_->Call<GetPlayerStatisticsResult>(
      "GetPlayerStatistics", "POST", "/api/v1/me/statistics/query", body, true,
      [](const json& j, GetPlayerStatisticsResult* r) {
        auto it = j.find("Statistics");
        if (it == j.end() || !it->is_array()) return false;
        for (const json& s : *it) {
          if (!s.is_object()) return false;
          StatisticValue v;
          if (!ReadString(s, "StatisticName", &v.StatisticName) ||
              !ReadInt32(s, "Value", &v.Value)) {
            return false;
          }
          r->Statistics.push_back(std::move(v));
        }
        return true;
      },
      std::move(onSuccess), std::move(onError));
}

}  // namespace sd
