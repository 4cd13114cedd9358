#pragma once

// Certificates made at test time: a private CA and a server certificate it signed.
#include <filesystem>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace RestTests {

struct X509Free {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using CertPtr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;

struct ServerIdentity {
    // subjectAltName entry, "IP:127.0.0.1" or "DNS:other.invalid".
    std::string altName = "IP:127.0.0.1";
    // Validity relative to now, in seconds.
    long validFrom = -3600;
    long validUntil = 3600;
};

class TestCertificates {
public:
    explicit TestCertificates(const ServerIdentity& identity = {});

    X509* ServerCert() const { return _serverCert.get(); }
    EVP_PKEY* ServerKey() const { return _serverKey.get(); }
    // Writes the CA certificate as PEM and returns the path.
    std::filesystem::path WriteCaPem(const std::filesystem::path& directory) const;

private:
    KeyPtr _caKey;
    CertPtr _caCert;
    KeyPtr _serverKey;
    CertPtr _serverCert;
};

} // namespace RestTests
