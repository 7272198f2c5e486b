// Crypto: see Crypto.h.
#include "server/Crypto.h"

#include <sodium.h>

#include <vector>

namespace sdserver {

bool InitCrypto() {
  // sodium_init returns 1 when the library was already initialised, so repeated calls also
  // succeed.
  return sodium_init() >= 0;
}

std::string HashPassword(const std::string& password, const PasswordHashParams& params) {
  char out[crypto_pwhash_STRBYTES];
  // The salt and the cost go into the encoded text, so VerifyPassword needs no params.
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), params.opsLimit,
                            params.memLimitBytes, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    return {};
  }
  return out;
}

bool VerifyPassword(const std::string& encodedHash, const std::string& password) {
  // An encoded hash fits crypto_pwhash_STRBYTES with its terminator, so a text of that size or
  // longer cannot be one.
  if (encodedHash.empty() || encodedHash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(encodedHash.c_str(), password.data(), password.size()) == 0;
}

static std::string ToHex(const unsigned char* data, std::size_t n) {
  // sodium_bin2hex also writes a terminator: 32 bytes need 65 characters, of which 64 are
  // returned.
  std::vector<char> hex(n * 2 + 1);
  sodium_bin2hex(hex.data(), hex.size(), data, n);
  return std::string(hex.data(), n * 2);
}

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> buf(bytes);
  randombytes_buf(buf.data(), buf.size());
  return ToHex(buf.data(), buf.size());
}

std::string TokenDigest(const std::string& token) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(token.data()), token.size());
  return ToHex(digest, sizeof digest);
}

}  // namespace sdserver
