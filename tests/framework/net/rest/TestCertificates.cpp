/*
 * Builds a two-level certificate chain in memory with OpenSSL: a self-signed CA, and a server
 * certificate signed with the CA's key. Both go through the same steps: fields and issuer name
 * first, then the extensions, then the signature, which covers everything set before it. The
 * server certificate takes its alternative name and validity from the caller, so that a test can
 * make it wrong in one chosen respect. Failures of key generation, extensions, signing and writing
 * are thrown as std::runtime_error.
 */
#include "TestCertificates.h"

#include <cstdio>
#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

namespace RestTests {

namespace {

KeyPtr NewKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) {
        throw std::runtime_error("key generation failed");
    }
    return key;
}

// The context tells OpenSSL which certificates to derive values from: "hash" reads the subject's
// public key and "keyid:always" reads the issuer's key identifier, so both must be set beforehand.
// X509_add_ext stores a copy, which is why the local extension is freed afterwards.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    if (extension == nullptr || X509_add_ext(cert, extension, -1) != 1) {
        throw std::runtime_error("certificate extension failed");
    }
    X509_EXTENSION_free(extension);
}

CertPtr NewCert(EVP_PKEY* subjectKey, const char* commonName, long serial, long from, long until) {
    CertPtr cert(X509_new());
    // The field counts from zero, so 2 means version 3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    // Both limits are offsets in seconds from the current time; a negative one lies in the past.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), from);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), until);
    X509_set_pubkey(cert.get(), subjectKey);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    return cert;
}

} // namespace

TestCertificates::TestCertificates(const ServerIdentity& identity) : _caKey(NewKey()), _serverKey(NewKey()) {
    // The CA is valid from a day ago until a day ahead. That encloses the windows used for the
    // server certificate, so a date failure comes from the server certificate alone.
    _caCert = NewCert(_caKey.get(), "Rest Test CA", 1, -86400, 86400);
    // Issuer and subject are the same name, which together with signing by its own key makes this
    // the root of the chain.
    X509_set_issuer_name(_caCert.get(), X509_get_subject_name(_caCert.get()));
    AddExtension(_caCert.get(), _caCert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(_caCert.get(), _caCert.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    // The server certificate's authority key identifier is taken from this one, so it has to exist
    // before that extension is added.
    AddExtension(_caCert.get(), _caCert.get(), NID_subject_key_identifier, "hash");
    if (X509_sign(_caCert.get(), _caKey.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("CA signing failed");
    }

    // Serial numbers must differ under one issuer; the CA itself holds 1.
    _serverCert = NewCert(_serverKey.get(), "rest-test-server", 2, identity.validFrom, identity.validUntil);
    X509_set_issuer_name(_serverCert.get(), X509_get_subject_name(_caCert.get()));
    AddExtension(_serverCert.get(), _caCert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(_serverCert.get(), _caCert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(_serverCert.get(), _caCert.get(), NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against this entry, not against the common name
    // "rest-test-server".
    AddExtension(_serverCert.get(), _caCert.get(), NID_subject_alt_name, identity.altName.c_str());
    AddExtension(_serverCert.get(), _caCert.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(_serverCert.get(), _caKey.get(), EVP_sha256()) == 0) {
        throw std::runtime_error("server certificate signing failed");
    }
}

// Only the certificate is written, never the CA's key. The directory must exist, and an earlier
// file of the same name is replaced.
std::filesystem::path TestCertificates::WriteCaPem(const std::filesystem::path& directory) const {
    const std::filesystem::path path = directory / "test-ca.pem";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || PEM_write_X509(file, _caCert.get()) != 1) {
        if (file != nullptr) {
            std::fclose(file);
        }
        throw std::runtime_error("could not write the CA file");
    }
    std::fclose(file);
    return path;
}

} // namespace RestTests
