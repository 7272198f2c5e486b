// BackendServer: see BackendServer.h and docs/backend-api.md.
#include "server/BackendServer.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "server/HttpServer.h"
#include "server/Validation.h"
#include "server/WorkPool.h"

namespace sdserver {

using json = nlohmann::json;
using Request = HttpRequest;
using Response = HttpResponse;
// The part of a request that hashes a password: it runs on the hashing pool and fills in the
// answer there. Handlers that need none answer at once and return an empty one.
using SlowPart = std::function<void(Response&)>;

namespace {

constexpr const char* kSessionHeader = "X-SkyDasher-Session";
// This is both the page size when a leaderboard query names no MaxResultsCount and the cap on a
// larger one, so a query for 500 rows gets at most 100.
constexpr int kMaxLeaderboardResults = 100;
// The refusal messages in UpdateStatistics and PlayerStatistics spell out 25 as text, so they have
// to be changed together with this value.
constexpr std::size_t kMaxStatisticsPerRequest = 25;
constexpr std::size_t kMaxQueuedRecoveries = 1024;

// With the replace handler, bytes that are not valid UTF-8 become the replacement character. The
// library's default is to throw, and SendError also goes through here from inside catch blocks,
// where a second exception would escape the handler. The indent of -1 keeps the output on one
// line.
std::string Dump(const json& j) {
  return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Answers built here can carry a session token or a player's own data, hence the no-store header
// that keeps them out of caches.
void SendJson(Response& res, int status, const json& body) {
  res.status = status;
  res.SetHeader("Cache-Control", "no-store");
  res.SetContent(Dump(body), "application/json");
}

// Field is added just when the caller names one, so a client can tell a problem with one input
// from one that concerns the whole request. Headers such as Retry-After are set by the caller
// beforehand.
void SendError(Response& res, int status, const char* code, const std::string& message,
               const std::string& field = {}) {
  json body = {{"ErrorCode", code}, {"ErrorMessage", message}};
  if (!field.empty()) body["Field"] = field;
  SendJson(res, status, body);
}

// Reads typed fields of a request object; the first problem is answered with a 400 and every
// later read fails too, so handlers simply return on false.
class FieldReader {
 public:
  // Keeps references to both arguments, so body and res must outlive the reader. The callers check
  // that body is an object first; on another JSON type each find would come up empty and required
  // fields would be reported as missing.
  FieldReader(const json& body, Response& res) : body_(body), res_(res) {}

  // A JSON null counts as absent. An absent optional field succeeds and leaves *out untouched, so
  // the caller's initial value stands. An empty text is accepted as present; its content is for
  // the caller to check.
  bool String(const char* name, bool required, std::string* out) {
    if (failed_) return false;
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) {
      if (required) return Fail(name, std::string("The field ") + name + " is missing.");
      return true;
    }
    if (!it->is_string()) return Fail(name, std::string("The field ") + name + " must be a text.");
    *out = it->get<std::string>();
    return true;
  }

  // There is no required form: absent or null leaves *out empty and succeeds, and the caller picks
  // the default with value_or.
  bool Bool(const char* name, std::optional<bool>* out) {
    if (failed_) return false;
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) return true;
    if (!it->is_boolean()) {
      return Fail(name, std::string("The field ") + name + " must be true or false.");
    }
    *out = it->get<bool>();
    return true;
  }

  // A whole number in [min, max].
  bool Int(const char* name, bool required, std::int64_t min, std::int64_t max,
           std::optional<std::int64_t>* out) {
    if (failed_) return false;
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) {
      if (required) return Fail(name, std::string("The field ") + name + " is missing.");
      return true;
    }
    // Once the field is known to be present the range check is shared with IntValue, which works
    // on a bare JSON value.
    return IntValue(*it, name, min, max, out);
  }

  // The parser stores non-negative whole numbers as unsigned and negative ones as signed, so the
  // two are compared apart. For the range 0 to 2147483647, the input 3000000000 fails in the
  // unsigned branch and -1 fails in the signed one, while 1.0 is a float and is refused before
  // either. The max passed in must not be negative, because it is cast to unsigned.
  bool IntValue(const json& v, const char* name, std::int64_t min, std::int64_t max,
                std::optional<std::int64_t>* out) {
    if (failed_) return false;
    const std::string range =
        " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ".";
    if (!v.is_number_integer()) return Fail(name, std::string("The field ") + name + range);
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      // The lower bound is compared just for a positive min: a negative min cast to unsigned would
      // become huge and refuse valid values, and an unsigned number cannot lie below zero anyway.
      if (u > static_cast<std::uint64_t>(max) || (min > 0 && u < static_cast<std::uint64_t>(min))) {
        return Fail(name, std::string("The field ") + name + range);
      }
      *out = static_cast<std::int64_t>(u);
      return true;
    }
    const auto s = v.get<std::int64_t>();
    if (s < min || s > max) return Fail(name, std::string("The field ") + name + range);
    *out = s;
    return true;
  }

  // Returns false in all cases, so a check can report and leave in one statement. Just the first
  // failure writes the answer; later ones would otherwise overwrite the message about the field
  // that was wrong first. Handlers also call it for their own checks after the typed reads have
  // succeeded.
  bool Fail(const std::string& field, const std::string& message) {
    if (!failed_) SendError(res_, 400, "InvalidField", message, field);
    failed_ = true;
    return false;
  }
  bool failed() const { return failed_; }

 private:
  const json& body_;
  Response& res_;
  bool failed_ = false;
};

// Title and bodyHtml are inserted as they stand, the title twice, without any escaping. Callers
// have to pass text that is already fit for HTML.
std::string HtmlPage(const std::string& title, const std::string& bodyHtml) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         title +
         "</title>"
         "<style>body{font-family:sans-serif;max-width:26em;margin:3em auto;padding:0 1em}"
         "input{display:block;width:100%;margin:.4em 0 1em;padding:.4em;font-size:1em}"
         "button{padding:.5em 1.5em;font-size:1em}</style></head><body><h1>" +
         title + "</h1>" + bodyHtml + "</body></html>\n";
}

void SendPage(Response& res, int status, const std::string& title, const std::string& bodyHtml) {
  res.status = status;
  res.SetHeader("Cache-Control", "no-store");
  // The policy blocks scripts, images and other loads. Inline styles stay allowed because HtmlPage
  // carries its own style element, and form-action 'self' is what lets the password form post back
  // to /recover.
  res.SetHeader("Content-Security-Policy",
                "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'");
  res.SetHeader("X-Frame-Options", "DENY");
  // The recovery page has its token in the address, and without this header a browser could pass
  // that address on in the Referer of a following request.
  res.SetHeader("Referrer-Policy", "no-referrer");
  res.SetContent(HtmlPage(title, bodyHtml), "text/html; charset=utf-8");
}

// RandomHex(32) gives 32 bytes as 64 lowercase hex digits, and this accepts exactly that form.
// Besides sparing the database pointless lookups, it guarantees that the token holds no character
// with a meaning in HTML or in a query string, which RecoverPage and RecoverSubmit rely on when
// they paste it into their pages.
bool IsTokenText(const std::string& t) {
  if (t.size() != 64) return false;
  for (char c : t) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string StatusWord(int status) {
  switch (status) {
    case 400:
      return "The request could not be read.";
    case 404:
      return "There is no operation at this path.";
    case 405:
      return "This operation does not take that method.";
    case 413:
      return "The request body is too large.";
    case 414:
      return "The request address is too long.";
    case 431:
      return "The request headers are too large or too many.";
    default:
      return "The request failed.";
  }
}

}  // namespace

// Builds the JSON answer for a request refused before any handler ran: Route uses it for unknown
// paths and methods, and Start hands it to the HttpServer as a callback. The code is chosen here
// and the sentence in StatusWord, so a new status needs an entry in both; without one it is
// answered as BadRequest with the general sentence.
HttpResponse ErrorAnswer(int status) {
  HttpResponse res;
  const char* code = status == 413   ? "RequestTooLarge"
                     : status == 404 ? "NotFound"
                     : status == 405 ? "MethodNotAllowed"
                     : status == 414 ? "TargetTooLong"
                     : status == 431 ? "HeadersTooLarge"
                                     : "BadRequest";
  SendError(res, status, code, StatusWord(status));
  return res;
}

struct BackendServer::Impl {
  // Answers one request: at once on the calling thread, or after its slow part on the hashing
  // pool.
  void Handle(HttpRequest&& req, HttpReply reply) {
    Response res;
    SlowPart slow;
    // If Route throws, slow stays empty, so the 500 written in the catch block goes out through
    // the immediate path below and the client still gets its one reply.
    try {
      slow = Route(req, res);
    } catch (const std::exception&) {
      SendError(res, 500, "InternalError", "The service failed to handle the request.");
    }
    if (!slow) return Finish(req, std::move(res), reply);
    // The request is moved to shared storage because two places may still need it for Finish: the
    // job on the pool, and the branch below when the pool refuses the job. From here on req is
    // moved-from and must not be read.
    auto shared = std::make_shared<Request>(std::move(req));
    const bool queued = hashPool.Submit([this, shared, slow, reply]() mutable {
      // A slow part starts from a fresh response, so whatever a handler had put into res before
      // returning one is dropped.
      Response late;
      try {
        slow(late);
      } catch (const std::exception&) {
        SendError(late, 500, "InternalError", "The service failed to handle the request.");
      }
      Finish(*shared, std::move(late), reply);
    });
    // A refused job will not run, so the reply has to be given here, on the calling thread.
    // Without this branch the client would wait for an answer that nobody sends.
    if (!queued) {
      Response busy;
      busy.SetHeader("Retry-After", "1");
      SendError(busy, 503, "Busy", "Too many password checks are waiting; try again in a moment.");
      Finish(*shared, std::move(busy), reply);
    }
  }

  // The immediate answer, the late one from the pool and the busy one meet here, so each request
  // is logged with its final status and replied to once. It may run on a hashing thread, so reply
  // must be callable from there.
  void Finish(const Request& req, Response&& res, const HttpReply& reply) {
    if (cfg.logRequests) {
      std::fprintf(stderr, "SERVER: %s %s -> %d\n", req.method.c_str(), req.path.c_str(),
                   res.status);
    }
    reply(std::move(res));
  }

  // Finds the operation for the request's path and method.
  SlowPart Route(const Request& req, Response& res) {
    using Op = SlowPart (Impl::*)(const Request&, Response&);
    struct Entry {
      const char* method;
      const char* path;
      Op op;
    };
    // Paths are compared as whole strings, so a trailing slash makes a path unknown. Handlers that
    // do slow work return a SlowPart themselves; the others return void and are wrapped in Quick
    // to fit the Op type.
    static const Entry kRoutes[] = {
        {"GET", "/healthz", &Impl::Health},
        {"POST", "/api/v1/players", &Impl::Register},
        {"POST", "/api/v1/sessions", &Impl::Login},
        {"POST", "/api/v1/recovery-mails", &Impl::Quick<&Impl::SendRecovery>},
        {"GET", "/recover", &Impl::Quick<&Impl::RecoverPage>},
        {"POST", "/recover", &Impl::RecoverSubmit},
        {"PUT", "/api/v1/me/statistics", &Impl::Quick<&Impl::UpdateStatistics>},
        {"POST", "/api/v1/me/statistics/query", &Impl::Quick<&Impl::PlayerStatistics>},
        {"POST", "/api/v1/leaderboards/query", &Impl::Quick<&Impl::Leaderboard>},
    };
    // The loop goes on after a method mismatch because one path may have several entries, as
    // /recover has for GET and POST. A path that matched without its method ends as 405: GET on
    // /api/v1/players gives 405, while /api/v1/player gives 404.
    bool pathKnown = false;
    for (const Entry& e : kRoutes) {
      if (req.path != e.path) continue;
      pathKnown = true;
      if (req.method == e.method) return (this->*e.op)(req, res);
    }
    const int status = pathKnown ? 405 : 404;
    res = ErrorAnswer(status);
    return {};
  }

  // Adapts a handler that answers at once to the signature of the route table. The handler is a
  // template argument, so each one gets its own Quick whose address can stand in the table. The
  // empty SlowPart tells Handle that res is complete.
  template <void (Impl::*Op)(const Request&, Response&)>
  SlowPart Quick(const Request& req, Response& res) {
    (this->*Op)(req, res);
    return {};
  }

  SlowPart Health(const Request&, Response& res) {
    SendJson(res, 200, {{"Status", "ok"}});
    return {};
  }

  explicit Impl(BackendServer* o)
      : owner(o),
        cfg(o->config_),
        clock(cfg.clock ? cfg.clock : ServerClock::System()),
        limiter(clock),
        recoveryDesk(1, kMaxQueuedRecoveries),
        hashPool(std::max(1, cfg.maxConcurrentHashes), cfg.maxQueuedHashes) {}

  BackendServer* owner;
  // A reference to the owner's config_, so the Impl must not outlive the BackendServer. It is
  // declared before clock and the pools because their initializers read it, and members are
  // initialized in order of declaration.
  const BackendServerConfig& cfg;
  std::shared_ptr<const ServerClock> clock;
  RateLimiter limiter;
  // Recovery requests are looked up and answered here, after the reply, so the reply takes the
  // same time whether or not the address has an account.
  std::string dummyHash;  // verified against when the e-mail is unknown: same cost either way
  std::atomic<std::int64_t> lastPurge{0};
  // Last, so their queued jobs still find every other member while they drain.
  WorkPool recoveryDesk;
  // Password hashing, apart from the threads that answer everything else: a login flood waits
  // here (and is refused once the queue is full) while other requests go on.
  WorkPool hashPool;

  Database& db() { return *owner->db_; }
  std::int64_t Now() const { return clock->NowWholeSeconds(); }

  // Recovery mails need an address the player's device can reach. BaseUrl is built from the bind
  // address, so a service behind a proxy or bound to a wildcard address needs publicBaseUrl to
  // send usable links.
  std::string LinkBase() const {
    return cfg.publicBaseUrl.empty() ? owner->BaseUrl() : cfg.publicBaseUrl;
  }

  Aggregation AggregationFor(const std::string& statistic) const {
    auto it = cfg.aggregation.find(statistic);
    return it == cfg.aggregation.end() ? cfg.defaultAggregation : it->second;
  }

  std::string Hash(const std::string& password) const {
    return HashPassword(password, cfg.passwordHash);
  }

  // The false argument makes the parser return a discarded value where it would otherwise throw,
  // so bad input ends as a 400 and not as the 500 that Handle gives for exceptions. Valid JSON of
  // another type, such as [] or 5, is refused as well, since the handlers look up fields by name.
  bool ParseObject(const Request& req, Response& res, json* out) {
    *out = json::parse(req.body, nullptr, false);
    if (out->is_discarded()) {
      SendError(res, 400, "InvalidJson", "The request body is not valid JSON.");
      return false;
    }
    if (!out->is_object()) {
      SendError(res, 400, "InvalidJson", "The request body must be a JSON object.");
      return false;
    }
    return true;
  }

  // Register, Login and SendRecovery call this ahead of their rate limits, so a request for
  // another title uses up nobody's allowance.
  bool CheckTitle(Response& res, const std::string& titleId) {
    if (titleId == cfg.titleId) return true;
    SendError(res, 403, "UnknownTitle", "The title identifier is not the one this service serves.",
              "TitleId");
    return false;
  }

  // On false the 429 with its Retry-After has already been written, and the handler just returns.
  // The key prefix keeps the counters apart: register/addr/, login/addr/ and recovery/addr/ are
  // counted separately for the same client.
  bool Limit(Response& res, const std::string& key, const RateLimitRule& rule, const char* what) {
    int retry = 0;
    if (limiter.Allow(key, rule, &retry)) return true;
    TooMany(res, retry, what);
    return false;
  }

  static void TooMany(Response& res, int retry, const char* what) {
    res.SetHeader("Retry-After", std::to_string(retry));
    SendError(
        res, 429, "TooManyRequests",
        std::string("Too many ") + what + "; try again in " + std::to_string(retry) + " seconds.");
  }

  static std::string Network(const Request& req) { return ClientNetwork(req.remoteAddress); }

  // Looks the session up by the digest of the token, the same form AnswerLogin stores. A missing
  // header and a rejected token both give 401 but with different codes, and a storage failure
  // gives 500, so a database problem does not make clients throw away a session that is still
  // good. On success session->playerId says whose data the handler works on.
  bool RequireSession(const Request& req, Response& res, SessionInfo* session) {
    const std::string token = req.Header(kSessionHeader);
    if (token.empty()) {
      SendError(res, 401, "NotLoggedIn", "This operation needs a session: log in first.");
      return false;
    }
    const DbStatus st = db().FindSession(TokenDigest(token), Now(), session);
    if (st == DbStatus::Ok) return true;
    if (st == DbStatus::NotFound) {
      SendError(res, 401, "SessionInvalid",
                "The session has expired or is not valid: log in again.");
    } else {
      SendError(res, 500, "StorageError", "The service could not read its storage.");
    }
    return false;
  }

  // Issues a session for the player and answers with the login record.
  void AnswerLogin(Response& res, int status, const PlayerRecord& p, bool newlyCreated) {
    const std::string token = RandomHex(32);  // 256 bits
    const std::int64_t lifetime = cfg.sessionLifetimeSeconds;
    const std::int64_t now = Now();
    // The database receives the digest, and the plain token exists just in this answer. It must be
    // stored before the answer is written, or a client could hold a token that no later request
    // can use.
    if (db().CreateSession(p.id, TokenDigest(token), now, now + lifetime) != DbStatus::Ok) {
      SendError(res, 500, "StorageError", "The service could not store the session.");
      return;
    }
    SendJson(res, status,
             {{"PlayerId", p.publicId},
              {"SessionToken", token},
              {"DisplayName", p.displayName},
              {"SessionExpiresInSeconds", lifetime},
              {"NewlyCreated", newlyCreated}});
  }

  // Runs at most once an hour, driven by logins. lastPurge starts at 0, so the first login after a
  // start purges. When several hashing threads get here together, the compare-exchange lets one of
  // them through; the others find the value changed and return without waiting.
  void MaybePurge() {
    const std::int64_t now = Now();
    std::int64_t last = lastPurge.load();
    if (now - last < 3600 || !lastPurge.compare_exchange_strong(last, now)) return;
    db().PurgeExpired(now);
  }

  // POST /api/v1/players
  SlowPart Register(const Request& req, Response& res) {
    json body;
    if (!ParseObject(req, res, &body)) return {};
    FieldReader f(body, res);
    std::string email, password, displayName, titleId;
    std::optional<bool> requireBoth;
    if (!f.String("Email", true, &email) || !f.String("Password", true, &password) ||
        !f.String("DisplayName", true, &displayName) || !f.String("TitleId", true, &titleId) ||
        !f.Bool("RequireBothUsernameAndEmail", &requireBoth)) {
      return {};
    }
    if (!CheckTitle(res, titleId)) return {};
    // The address limit is applied before the e-mail address and password are checked, so requests
    // with bad values face it too. The per-account limit has to wait until CheckEmail has passed
    // and NormalizeEmail has given the form used as its key, so different spellings that normalize
    // alike share one counter.
    if (!Limit(res, "register/addr/" + Network(req), cfg.rateLimits.registerPerAddress,
               "registrations from this address")) {
      return {};
    }
    if (requireBoth.value_or(false)) {
      f.Fail("RequireBothUsernameAndEmail",
             "This service has no user names: accounts are identified by e-mail address.");
      return {};
    }
    if (auto e = CheckEmail(email); !e.empty()) {
      f.Fail("Email", e);
      return {};
    }
    if (auto e = CheckPassword(password); !e.empty()) {
      f.Fail("Password", e);
      return {};
    }
    if (auto e = CheckDisplayName(displayName); !e.empty()) {
      f.Fail("DisplayName", e);
      return {};
    }
    const std::string normalized = NormalizeEmail(email);
    if (!Limit(res, "register/acct/" + normalized, cfg.rateLimits.registerPerAccount,
               "registrations for this e-mail address")) {
      return {};
    }
    // Captures copies, because req, body and the FieldReader are gone when this runs on the
    // hashing pool. For the same reason errors in here go through SendError on the new res and not
    // through f.
    return [this, normalized, displayName, password](Response& res) {
      PlayerRecord p;
      p.email = normalized;
      p.displayName = displayName;
      p.passwordHash = Hash(password);
      // Eight random bytes give 16 hex digits, turned to upper case below. This is the identifier
      // shown to clients and in leaderboards; the database id p.id is used for internal calls.
      p.publicId = RandomHex(8);
      for (char& c : p.publicId) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (p.passwordHash.empty()) {
        SendError(res, 503, "Busy",
                  "The service is out of memory for password hashing; try again.");
        return;
      }
      const DbStatus st =
          db().InsertPlayer(p.email, p.displayName, p.passwordHash, p.publicId, &p.id);
      // Whether the address is taken is decided by the insert itself and not by a lookup
      // beforehand, so of two simultaneous registrations for one address the loser ends up here
      // and gets the 409.
      if (st == DbStatus::Duplicate) {
        SendError(res, 409, "EmailAddressTaken",
                  "An account with this e-mail address already exists.", "Email");
        return;
      }
      if (st != DbStatus::Ok) {
        SendError(res, 500, "StorageError", "The service could not store the account.");
        return;
      }
      std::fprintf(stderr, "SERVER: registered player %s\n", p.publicId.c_str());
      AnswerLogin(res, 201, p, true);
    };
  }

  // POST /api/v1/sessions
  SlowPart Login(const Request& req, Response& res) {
    json body;
    if (!ParseObject(req, res, &body)) return {};
    FieldReader f(body, res);
    std::string email, password, titleId;
    if (!f.String("Email", true, &email) || !f.String("Password", true, &password) ||
        !f.String("TitleId", true, &titleId)) {
      return {};
    }
    if (!CheckTitle(res, titleId)) return {};
    if (!Limit(res, "login/addr/" + Network(req), cfg.rateLimits.loginPerAddress,
               "login attempts from this address")) {
      return {};
    }
    if (auto e = CheckEmail(email); !e.empty()) {
      f.Fail("Email", e);
      return {};
    }
    if (password.empty()) {
      f.Fail("Password", "The password is empty.");
      return {};
    }
    // size() counts bytes while the limit is meant in characters, and a UTF-8 character takes up
    // to four bytes, hence the factor. This just bounds the input to the hash; the full password
    // rules are not applied at login, where a password either matches or does not.
    if (password.size() > 4 * kMaxPasswordLength) {
      f.Fail("Password", "The password must have at most 128 characters.");
      return {};
    }
    const std::string normalized = NormalizeEmail(email);
    const LoginKeys keys(normalized, Network(req));
    // Asked before the job is queued, so a login that has to wait costs no password hash. The
    // failures it looks at are counted in the slow part below, once the password has been checked.
    if (!LoginAllowed(res, keys)) return {};
    return [this, normalized, keys, password](Response& res) {
      MaybePurge();
      PlayerRecord p;
      const DbStatus st = db().FindPlayerByEmail(normalized, &p);
      if (st == DbStatus::Error) {
        SendError(res, 500, "StorageError", "The service could not read its storage.");
        return;
      }
      const bool known = st == DbStatus::Ok;
      // The order of the operands matters. VerifyPassword runs for unknown addresses too, against
      // dummyHash; with known in front, && would skip it and the quicker answer would reveal which
      // addresses have accounts. The final && known still refuses an unknown address even if the
      // password happened to match the dummy.
      const bool ok = VerifyPassword(known ? p.passwordHash : dummyHash, password) && known;
      if (!ok) {
        limiter.Count(keys.pair, cfg.rateLimits.loginFailuresPerPair);
        limiter.Count(keys.account, cfg.rateLimits.loginFailuresPerAccount);
        SendError(res, 401, "InvalidCredentials", "The e-mail address or the password is wrong.");
        return;
      }
      // Marks this network as one that knows the password. LoginAllowed then exempts it from the
      // limit on the whole account, so failures coming from elsewhere do not lock the player out.
      limiter.Count(keys.trusted, TrustRule());
      AnswerLogin(res, 200, p, false);
    };
  }

  // The rate-limit keys of one login: failures per account, per account and client network, and
  // the mark a successful login leaves for that pair.
  struct LoginKeys {
    LoginKeys(const std::string& email, const std::string& network)
        : account("login/fail/" + email),
          pair("login/fail/" + email + "/" + network),
          trusted("login/ok/" + email + "/" + network) {}
    std::string account, pair, trusted;
  };

  // With a limit of 1, a single successful login is enough for Exceeded to report true. For this
  // key, exceeded therefore means that the network logged in within the last
  // trustedNetworkSeconds.
  RateLimitRule TrustRule() const { return {1, cfg.rateLimits.trustedNetworkSeconds}; }

  // A network that failed too often for this account waits; so does every network that has not
  // logged into the account lately once the account as a whole has seen too many failures.
  bool LoginAllowed(Response& res, const LoginKeys& keys) {
    int retry = 0;
    // A pair over its limit waits even when it is trusted. With the pair below its limit, a full
    // account counter stops a network without a recent login and lets a trusted one through. The
    // trust lookup passes no retry pointer because its waiting time means nothing to the client;
    // retry is meant for the limit that caused the refusal.
    if (limiter.Exceeded(keys.pair, cfg.rateLimits.loginFailuresPerPair, &retry) ||
        (!limiter.Exceeded(keys.trusted, TrustRule(), nullptr) &&
         limiter.Exceeded(keys.account, cfg.rateLimits.loginFailuresPerAccount, &retry))) {
      TooMany(res, retry, "failed logins for this account");
      return false;
    }
    return true;
  }

  // POST /api/v1/recovery-mails
  void SendRecovery(const Request& req, Response& res) {
    json body;
    if (!ParseObject(req, res, &body)) return;
    FieldReader f(body, res);
    std::string email, titleId;
    if (!f.String("Email", true, &email) || !f.String("TitleId", true, &titleId)) return;
    if (!CheckTitle(res, titleId)) return;
    if (!Limit(res, "recovery/addr/" + Network(req), cfg.rateLimits.recoveryPerAddress,
               "recovery requests from this address")) {
      return;
    }
    if (auto e = CheckEmail(email); !e.empty()) return (void)f.Fail("Email", e);
    const std::string normalized = NormalizeEmail(email);
    if (!Limit(res, "recovery/acct/" + normalized, cfg.rateLimits.recoveryPerAccount,
               "recovery requests for this e-mail address")) {
      return;
    }
    // The handler does not look the account up itself, since the time that takes could show
    // whether it exists. A 503 depends on the state of the queue alone, and thus tells nothing
    // about the address either.
    if (!recoveryDesk.Submit([this, normalized] { MailRecoveryLink(normalized); })) {
      SendError(res, 503, "Busy", "The service is busy; ask again in a moment.");
      return;
    }
    // The same answer, after the same work, whether or not the address has an account.
    SendJson(res, 202, {{"Accepted", true}});
  }

  // On the recovery desk: a link for the account of that address, if there is one.
  void MailRecoveryLink(const std::string& email) {
    // Runs after the 202 was decided, so nothing here can reach the client: failures are logged
    // without the address, and an unknown address ends without a trace.
    PlayerRecord p;
    const DbStatus st = db().FindPlayerByEmail(email, &p);
    if (st == DbStatus::Error) {
      std::fprintf(stderr, "SERVER: recovery request not served: storage could not be read\n");
    }
    if (st != DbStatus::Ok) return;
    const std::string token = RandomHex(32);
    // The digest is stored before the mail is handed over, so a link that goes out has a matching
    // record. As with sessions, the plain token leaves the service and is not written to the
    // database.
    if (db().CreateRecoveryToken(p.id, TokenDigest(token), Now() + cfg.recoveryLifetimeSeconds) !=
        DbStatus::Ok) {
      std::fprintf(stderr, "SERVER: recovery request not served: the link could not be stored\n");
      return;
    }
    const std::string link = LinkBase() + "/recover?token=" + token;
    // Whole minutes for the mail text, rounded down: a lifetime of 5400 seconds reads as 90
    // minutes, and 90 seconds as 1.
    const std::int64_t minutes = cfg.recoveryLifetimeSeconds / 60;
    owner->mailer_->Send(
        {p.email, "Reset your SkyDasher password",
         "Hello " + p.displayName +
             ",\n\n"
             "someone (hopefully you) asked to reset the password of your SkyDasher account.\n"
             "Open this link to choose a new password:\n\n" +
             link +
             "\n\n"
             "The link works once and expires in " +
             std::to_string(minutes) +
             " minutes.\n"
             "If you did not ask for this, ignore this message; your password stays as it "
             "is.\n"});
  }

  // GET /recover?token=...
  void RecoverPage(const Request& req, Response& res) {
    const std::string token = req.Query("token");
    // The form check comes first, so a malformed token is not looked up. It gets the same 404 page
    // as an expired one, and past this point the token consists of hex digits and can go into the
    // hidden field unescaped.
    if (!IsTokenText(token) || db().CheckRecoveryToken(TokenDigest(token), Now()) != DbStatus::Ok) {
      SendPage(res, 404, "Link expired",
               "<p>This password reset link has expired or was already used. Ask for a new one "
               "from the game's login screen.</p>");
      return;
    }
    SendPage(res, 200, "Choose a new password",
             "<form method=\"post\" action=\"/recover\">"
             "<input type=\"hidden\" name=\"token\" value=\"" +
                 token +
                 "\">"
                 "<label>New password (at least 6 characters)"
                 "<input type=\"password\" name=\"password\" minlength=\"6\" maxlength=\"128\" "
                 "autocomplete=\"new-password\" required></label>"
                 "<label>Repeat it<input type=\"password\" name=\"confirm\" minlength=\"6\" "
                 "maxlength=\"128\" autocomplete=\"new-password\" required></label>"
                 "<button type=\"submit\">Set password</button></form>");
  }

  // POST /recover (form: token, password, confirm)
  SlowPart RecoverSubmit(const Request& req, Response& res) {
    // Calls the limiter directly because Limit would answer in JSON and this form is used from a
    // browser. The rule is the one for recovery mails, but the key reset/addr/ gives it a counter
    // of its own, so asking for a mail does not use up attempts to set the password.
    int retry = 0;
    if (!limiter.Allow("reset/addr/" + Network(req), cfg.rateLimits.recoveryPerAddress, &retry)) {
      res.SetHeader("Retry-After", std::to_string(retry));
      SendPage(res, 429, "Too many attempts",
               "<p>Too many password resets from this address; try again in " +
                   std::to_string(retry) + " seconds.</p>");
      return {};
    }
    const auto form = ParseFormText(req.body);
    auto value = [&](const char* k) {
      auto it = form.find(k);
      return it == form.end() ? std::string() : it->second;
    };
    const std::string token = value("token");
    const std::string password = value("password");
    if (!IsTokenText(token)) {
      SendPage(res, 400, "Link not valid", "<p>This password reset link is not valid.</p>");
      return {};
    }
    // Built after IsTokenText has passed, as the token goes into a link. It is offered where
    // another attempt with the same token can succeed, and left out once the token is found
    // expired or used.
    const std::string again = "<p><a href=\"/recover?token=" + token + "\">Try again</a></p>";
    if (auto e = CheckPassword(password); !e.empty()) {
      SendPage(res, 400, "Password not accepted", "<p>" + e + "</p>" + again);
      return {};
    }
    // A missing confirm field is told apart from a differing one, since value() returns an empty
    // text for both an absent and an empty field.
    if (!form.count("confirm")) {
      SendPage(res, 400, "Password not accepted", "<p>Type the new password twice.</p>" + again);
      return {};
    }
    if (value("confirm") != password) {
      SendPage(res, 400, "Password not accepted", "<p>The two passwords differ.</p>" + again);
      return {};
    }
    return [this, token, password, again](Response& res) {
      // The hash is made before the token is given to ResetPassword. If memory runs out here, the
      // link has not been used up and the player can try again with it.
      const std::string hash = Hash(password);
      if (hash.empty()) {
        SendPage(res, 503, "Busy", "<p>The service is busy; try again in a moment.</p>" + again);
        return;
      }
      const DbStatus st = db().ResetPassword(TokenDigest(token), Now(), hash);
      // The token is judged here, by the same call that stores the password. The page may have
      // been open for a long time, and a second submit of one link can arrive, so the earlier look
      // in RecoverPage does not settle it.
      if (st == DbStatus::NotFound) {
        SendPage(res, 404, "Link expired",
                 "<p>This password reset link has expired or was already used.</p>");
        return;
      }
      if (st != DbStatus::Ok) {
        SendPage(res, 500, "Something went wrong", "<p>The password could not be stored.</p>");
        return;
      }
      SendPage(res, 200, "Password changed",
               "<p>Your new password is set. Log in with it in the game.</p>");
    };
  }

  // PUT /api/v1/me/statistics
  void UpdateStatistics(const Request& req, Response& res) {
    SessionInfo session;
    json body;
    if (!ParseObject(req, res, &body)) return;
    if (!RequireSession(req, res, &session)) return;
    FieldReader f(body, res);
    auto it = body.find("Statistics");
    if (it == body.end() || it->is_null())
      return (void)f.Fail("Statistics", "The field Statistics is missing.");
    if (!it->is_array()) return (void)f.Fail("Statistics", "The field Statistics must be a list.");
    if (it->empty() || it->size() > kMaxStatisticsPerRequest) {
      return (void)f.Fail("Statistics", "The field Statistics must hold 1 to 25 updates.");
    }
    // The updates are gathered and checked completely before any is stored, so one bad item
    // refuses the whole request and leaves the database as it was.
    std::vector<StatUpdate> updates;
    for (const json& item : *it) {
      if (!item.is_object())
        return (void)f.Fail("Statistics", "Each statistic update must be an object.");
      // A reader for each item, writing to the same res as f. The handler returns at the first
      // failure, so two readers do not both answer.
      FieldReader u(item, res);
      std::string name;
      std::optional<std::int64_t> value, version, level;
      if (!u.String("StatisticName", true, &name) ||
          !u.Int("Value", true, 0, std::numeric_limits<std::int32_t>::max(), &value) ||
          !u.Int("Version", false, 0, std::numeric_limits<std::uint32_t>::max(), &version) ||
          !u.Int("Level", false, 1, cfg.title.maxLevelNumber, &level)) {
        return;
      }
      if (auto e = CheckStatisticName(name); !e.empty()) return (void)u.Fail("StatisticName", e);
      if (!IsDeclared(name)) {
        SendError(res, 400, "UnknownStatistic", "The title declares no statistic of that name.",
                  "StatisticName");
        return;
      }
      // Dereferencing value relies on the required read above, and the narrowing cast on its
      // range, which ends at the largest 32-bit signed number.
      StatUpdate update{name, static_cast<std::int32_t>(*value), AggregationFor(name)};
      // A missing Level becomes 0, which is outside the accepted range from 1 up and so clearly
      // selects the allowance for a run.
      update.limit = LimitFor(name, static_cast<int>(level.value_or(0)));
      updates.push_back(std::move(update));
    }
    if (db().UpdateStatistics(session.playerId, updates, Now()) != DbStatus::Ok) {
      SendError(res, 500, "StorageError", "The service could not store the statistics.");
      return;
    }
    json taken = json::array();
    // Taken and Remaining are read from the same vector that was passed to the database call, so
    // the loop must come after it. A negative remaining means there is no figure to report, and
    // the field is left out.
    for (const StatUpdate& u : updates) {
      json one = {{"StatisticName", u.name}, {"Submitted", u.value}, {"Taken", u.taken}};
      if (u.remaining >= 0) one["Remaining"] = u.remaining;
      taken.push_back(std::move(one));
    }
    SendJson(res, 200, {{"Updated", updates.size()}, {"Statistics", std::move(taken)}});
  }

  // A statistic that appears just in the aggregation settings counts as declared, so configuring
  // how it is combined is enough to accept updates for it.
  bool IsDeclared(const std::string& statistic) const {
    const auto& declared = cfg.title.statistics;
    return std::find(declared.begin(), declared.end(), statistic) != declared.end() ||
           cfg.aggregation.count(statistic) > 0;
  }

  // The allowance an update of statistic falls under: a level's reward when level > 0, else a
  // run's; none for other statistics or an allowance without a limit.
  std::optional<AwardLimit> LimitFor(const std::string& statistic, int level) const {
    // For the reward statistic, level 3 with a level allowance of 50 tokens gives {"level", 50,
    // window, 3}, and level 0 takes the run allowance and gives "run". Zero or negative tokens
    // mean that no limit applies.
    if (statistic != cfg.title.rewardStatistic) return std::nullopt;
    const Allowance& a = level > 0 ? cfg.title.levelAllowance : cfg.title.runAllowance;
    if (a.tokens <= 0) return std::nullopt;
    return AwardLimit{level > 0 ? "level" : "run", a.tokens,
                      static_cast<std::int64_t>(a.windowSeconds), level};
  }

  // POST /api/v1/leaderboards/query
  void Leaderboard(const Request& req, Response& res) {
    SessionInfo session;
    json body;
    if (!ParseObject(req, res, &body)) return;
    if (!RequireSession(req, res, &session)) return;
    FieldReader f(body, res);
    std::string name;
    std::optional<std::int64_t> start, max;
    if (!f.String("StatisticName", true, &name) ||
        !f.Int("StartPosition", false, 0, std::numeric_limits<std::int32_t>::max(), &start) ||
        !f.Int("MaxResultsCount", false, 1, std::numeric_limits<std::int32_t>::max(), &max)) {
      return;
    }
    if (auto e = CheckStatisticName(name); !e.empty()) return (void)f.Fail("StatisticName", e);
    // Positions count from 0. With StartPosition 20 the first row returned has Position 20, the
    // next 21, and so on, computed from the row's index because the rows carry no position
    // themselves. The session is required for access but does not influence which rows are
    // returned.
    const std::int64_t first = start.value_or(0);
    const std::int64_t count =
        std::min<std::int64_t>(max.value_or(kMaxLeaderboardResults), kMaxLeaderboardResults);
    std::vector<LeaderboardRow> rows;
    if (db().Leaderboard(name, first, count, &rows) != DbStatus::Ok) {
      SendError(res, 500, "StorageError", "The service could not read the leaderboard.");
      return;
    }
    json list = json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      list.push_back({{"Position", first + static_cast<std::int64_t>(i)},
                      {"PlayerId", rows[i].publicId},
                      {"DisplayName", rows[i].displayName},
                      {"StatValue", rows[i].value}});
    }
    SendJson(res, 200, {{"Leaderboard", std::move(list)}});
  }

  // POST /api/v1/me/statistics/query
  void PlayerStatistics(const Request& req, Response& res) {
    SessionInfo session;
    json body;
    if (!ParseObject(req, res, &body)) return;
    if (!RequireSession(req, res, &session)) return;
    FieldReader f(body, res);
    // An absent field, null and an empty list all leave names empty, and the database call gets
    // the empty list as it is. A name with valid form is not checked against the declared
    // statistics here, unlike in UpdateStatistics.
    std::vector<std::string> names;
    auto it = body.find("StatisticNames");
    if (it != body.end() && !it->is_null()) {
      if (!it->is_array())
        return (void)f.Fail("StatisticNames", "The field StatisticNames must be a list.");
      if (it->size() > kMaxStatisticsPerRequest) {
        return (void)f.Fail("StatisticNames", "The field StatisticNames holds more than 25 names.");
      }
      for (const json& n : *it) {
        if (!n.is_string())
          return (void)f.Fail("StatisticNames", "Each statistic name must be a text.");
        const std::string name = n.get<std::string>();
        if (auto e = CheckStatisticName(name); !e.empty()) return (void)f.Fail("StatisticNames", e);
        names.push_back(name);
      }
    }
    std::vector<StatRow> rows;
    if (db().PlayerStatistics(session.playerId, names, &rows) != DbStatus::Ok) {
      SendError(res, 500, "StorageError", "The service could not read the statistics.");
      return;
    }
    json list = json::array();
    for (const StatRow& r : rows) list.push_back({{"StatisticName", r.name}, {"Value", r.value}});
    SendJson(res, 200, {{"Statistics", std::move(list)}});
  }
};

BackendServer::BackendServer(BackendServerConfig config) : config_(std::move(config)) {}

BackendServer::~BackendServer() {
  Stop();
}

std::string BackendServer::BaseUrl() const {
  std::string host = config_.bindAddress;
  if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
  if (host.find(':') != std::string::npos) host = "[" + host + "]";
  return "http://" + host + ":" + std::to_string(port_);
}

bool BackendServer::IsRunning() const {
  return http_ && http_->IsRunning();
}

// Lets a caller in the same process submit a request without a connection. impl_ exists between a
// successful Start and Stop, and calling this outside that span dereferences null. The reply may
// come on the calling thread before this returns, or later on a hashing thread.
void BackendServer::Handle(HttpRequest&& request, HttpReply reply) {
  impl_->Handle(std::move(request), std::move(reply));
}

// The recovery desk goes first because its jobs are what hands mails to the mailer; flushed the
// other way round, a mail created in between could still be waiting. Both checks allow a call
// before Start or after Stop.
void BackendServer::FlushMail() {
  if (impl_) impl_->recoveryDesk.Flush();
  if (mailer_) mailer_->Flush();
}

int BackendServer::Start(std::string* error) {
  // Stop copes with members that were not created yet, so this can be used at any stage to release
  // what the failed start had built. The reason goes to the log even when the caller passes no
  // error pointer.
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    std::fprintf(stderr, "SERVER: cannot start: %s\n", why.c_str());
    Stop();
    return -1;
  };
  if (http_) return fail("the server is already started");
  if (!InitCrypto()) return fail("libsodium could not start");
  if (config_.titleId.empty()) return fail("the title identifier is empty");
  if (config_.passwordHash.opsLimit < crypto_pwhash_OPSLIMIT_MIN ||
      config_.passwordHash.memLimitBytes < crypto_pwhash_MEMLIMIT_MIN) {
    return fail("the password hash parameters are below libsodium's minimum");
  }
  const int threads = config_.threads > 0
                          ? config_.threads
                          : std::max(4, static_cast<int>(std::thread::hardware_concurrency()));
  // A connection for every thread that reads or writes: HTTP, hashing, the recovery desk.
  const int connections = threads + std::max(1, config_.maxConcurrentHashes) + 2;
  std::string dbError;
  db_ = Database::Open(config_.dbPath, connections, &dbError);
  if (!db_) return fail(dbError);
  mailer_ = std::make_unique<Mailer>(config_.outboxDir, config_.mailFrom, config_.smtp);
  impl_ = std::make_unique<Impl>(this);
  // Made with the same cost parameters as real password hashes, so verifying against it takes as
  // long. It has to exist before Listen below, since a login can arrive as soon as the port is
  // open.
  impl_->dummyHash = HashPassword(RandomHex(16), config_.passwordHash);

  // The callback holds a plain pointer, which stays valid because Stop halts the HTTP server
  // before it destroys the Impl.
  Impl* impl = impl_.get();
  http_ = std::make_unique<HttpServer>(
      config_.http,
      [impl](HttpRequest&& req, HttpReply reply) {
        impl->Handle(std::move(req), std::move(reply));
      },
      ErrorAnswer, threads);
  std::string listenError;
  port_ = http_->Listen(config_.bindAddress, config_.port, &listenError);
  if (port_ < 0) return fail(listenError);
  std::fprintf(stderr, "SERVER: serving title %s at %s (database %s, aggregation %s)\n",
               config_.titleId.c_str(), BaseUrl().c_str(), config_.dbPath.c_str(),
               AggregationName(config_.defaultAggregation));
  return port_;
}

// The order follows who uses whom. Stopping HTTP first ends the supply of new jobs. Jobs still
// draining in impl_ use the database, send mail and call replies, so http_, mailer_ and db_ must
// all outlive it. Each step tolerates a null member, so a second call, such as the one from the
// destructor, does nothing.
void BackendServer::Stop() {
  if (http_) http_->Stop();  // answers in progress go out first
  impl_.reset();             // drains the hashing pool and the recovery desk
  http_.reset();
  mailer_.reset();  // delivers what is queued
  db_.reset();
}

}  // namespace sdserver
