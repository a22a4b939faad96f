#pragma once
// The throw-away merchant key of the demo world and the tests: a fresh RSA key written as a PKCS#8 PEM file readable
// by its owner only. Never a key of a real merchant; nothing of it is committed or logged.

#include <filesystem>
#include <string>

namespace demo {

// Makes the key file unless it exists already; false when it cannot be made.
bool ensureSigningKey(const std::filesystem::path& file, int bits = 1024);
// The PEM text of the public half of the key in the file; empty when it cannot be read.
std::string signingPublicKeyPem(const std::filesystem::path& file);

}  // namespace demo
