/*
 * Creates an RSA private key file on first use and reads its public half back as PEM text.
 * ensureSigningKey writes the key to a temporary file limited to owner read and write, then
 * renames it into place; signingPublicKeyPem parses that file without a passphrase.
 */
#include "DemoSigningKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace demo {

namespace {

// Deleters so the OpenSSL objects are freed on every early return.
struct PkeyFree {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct BioFree {
  void operator()(BIO* b) const { BIO_free(b); }
};

}  // namespace

bool ensureSigningKey(const std::filesystem::path& file, int bits) {
  std::error_code ec;
  // An existing file is kept as it is, whatever it holds.
  if (std::filesystem::exists(file, ec)) return true;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_RSA_gen(static_cast<unsigned>(bits)));
  if (!key) return false;
  // Writing beside the target and then renaming means a failed run leaves no partial key under the
  // real name.
  const auto temp = file.string() + ".tmp";
  std::unique_ptr<BIO, BioFree> out(BIO_new_file(temp.c_str(), "w"));
  if (!out) return false;
  std::filesystem::permissions(temp, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  bool written = !ec && PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
  // Closes the file so the key is flushed before the rename.
  out.reset();
  if (written) std::filesystem::rename(temp, file, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string signingPublicKeyPem(const std::filesystem::path& file) {
  std::unique_ptr<BIO, BioFree> in(BIO_new_file(file.c_str(), "r"));
  if (!in) return {};
  std::unique_ptr<EVP_PKEY, PkeyFree> key(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, nullptr));
  std::unique_ptr<BIO, BioFree> out(BIO_new(BIO_s_mem()));
  if (!key || !out || PEM_write_bio_PUBKEY(out.get(), key.get()) != 1) return {};
  char* data = nullptr;
  long length = BIO_get_mem_data(out.get(), &data);
  return length > 0 ? std::string(data, static_cast<size_t>(length)) : std::string();
}

}  // namespace demo
