// Crypto: password hashing (argon2id), random tokens and token digests for the backend service.
// Depends on: libsodium. Every function is thread-safe once InitCrypto() has returned true.
#pragma once

#include <cstddef>
#include <string>

namespace sdserver {

// Argon2id cost. The defaults are the floor the service accepts for production use
// (19 MiB, 2 passes); tests may lower them through BackendServerConfig only.
struct PasswordHashParams {
  unsigned long long opsLimit = 2;        // passes over memory
  std::size_t memLimitBytes = 19u << 20;  // bytes of memory per hash (19 MiB)
};

bool InitCrypto();  // sodium_init(); false if the library cannot start

// Encoded argon2id hash ("$argon2id$v=19$m=19456,t=2,p=1$..."), empty on failure (out of memory).
std::string HashPassword(const std::string& password, const PasswordHashParams& params);
bool VerifyPassword(const std::string& encodedHash, const std::string& password);

// bytes random bytes as lower-case hex (2 * bytes characters).
std::string RandomHex(std::size_t bytes);
// SHA-256 of text as lower-case hex: how tokens are stored, so a leaked database opens nothing.
std::string TokenDigest(const std::string& token);

}  // namespace sdserver
