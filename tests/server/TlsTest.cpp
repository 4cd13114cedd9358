// HTTPS on the game API listener, with a certificate made for the test run.
#include "tests/server/TestPeer.h"

#include <fstream>
#include <memory>

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace KestroCatServerTest::TlsTests {

namespace {

// These deleters let unique_ptr own C handles, so an ASSERT that returns early still releases
// them; unique_ptr does not call them for null.
struct FreeKey {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct FreeCert {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};

// Returns void because ASSERT_NE leaves the function with a plain return. That ends only this
// helper; the test itself stops through the ASSERT_NO_FATAL_FAILURE around the outer call.
void AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject because it signs itself.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    ASSERT_NE(extension, nullptr);
    // X509_add_ext stores a copy, at the end for -1, so the original still has to be freed here.
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

// A self-signed P-256 certificate for 127.0.0.1 that is also its own CA, written as PEM
// to `certFile` and `keyFile`.
void MakeSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    std::unique_ptr<EVP_PKEY, FreeKey> key(EVP_EC_gen("P-256"));
    ASSERT_NE(key, nullptr);
    std::unique_ptr<X509, FreeCert> cert(X509_new());
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from an hour ago, so a small clock difference does not make it "not yet valid", until
    // 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    // This pointer refers to the name inside the certificate, so adding the entry changes the
    // subject in place.
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Copies the name, so it has to follow the CN entry; an issuer equal to the subject is what
    // makes the certificate self-issued.
    X509_set_issuer_name(cert.get(), name);
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    // The clients connect by address, so the address has to appear as an IP entry for the host
    // check to match it.
    AddExtension(cert.get(), NID_subject_alt_name, "IP:127.0.0.1");
    // Signing comes last because the signature covers the fields and extensions above; a later
    // change would make it invalid.
    ASSERT_GT(X509_sign(cert.get(), key.get(), EVP_sha256()), 0);

    std::unique_ptr<FILE, CloseFile> certOut(std::fopen(certFile.c_str(), "w"));
    std::unique_ptr<FILE, CloseFile> keyOut(std::fopen(keyFile.c_str(), "w"));
    ASSERT_TRUE(certOut && keyOut);
    ASSERT_EQ(PEM_write_X509(certOut.get(), cert.get()), 1);
    // With no cipher given the key is written unencrypted, so the server needs no passphrase. Both
    // files are flushed and closed when the function returns, before a server reads them.
    ASSERT_EQ(PEM_write_PrivateKey(keyOut.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
}

std::string TlsToml(const std::filesystem::path& cert, const std::filesystem::path& key) {
    return "[server]\ntls_cert = \"" + cert.string() + "\"\ntls_key = \"" + key.string() + "\"\n";
}

// The nested braces make a JSON object with one member, {"unionId":"tls-cat"} for example, and not
// an array.
httplib::Headers Identity(const std::string& unionId) {
    return {{"atVo", nlohmann::json{{"unionId", unionId}}.dump()}, {"clientVo", R"({"appEnv":"0"})"}};
}

TEST(Tls, HttpsWithTheTrustedCertificateWorksAndPlainHttpIsRefused) {
    TempDir certs;
    const auto certFile = certs.Path() / "cert.pem";
    const auto keyFile = certs.Path() / "key.pem";
    ASSERT_NO_FATAL_FAILURE(MakeSelfSignedCertificate(certFile, keyFile));
    ServerUnderTest peer(TlsToml(certFile, keyFile));

    httplib::SSLClient trusting("127.0.0.1", peer.ports.http);
    // The certificate is its own CA, so naming it here is enough to complete the chain.
    trusting.set_ca_cert_path(certFile.c_str());
    trusting.enable_server_certificate_verification(true);
    const auto answer = trusting.Post("/kestro/v1/index", Identity("tls-cat"), "{}", "application/json");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    const auto envelope = nlohmann::json::parse(answer->body);
    EXPECT_EQ(envelope["c"], 0);
    EXPECT_EQ(envelope["d"]["blind_box"].size(), 30u);

    // A client that does not trust this certificate must not get through either.
    httplib::SSLClient untrusting("127.0.0.1", peer.ports.http);
    // No CA file is set, so the check has only the default trust store, which can't hold a
    // certificate made moments ago.
    untrusting.enable_server_certificate_verification(true);
    EXPECT_FALSE(untrusting.Post("/kestro/v1/index", Identity("tls-cat"), "{}", "application/json"));

    httplib::Client plain("127.0.0.1", peer.ports.http);
    // Bounds the wait in case the TLS listener neither answers nor closes on plain HTTP.
    plain.set_read_timeout(2, 0);
    const auto refused = plain.Post("/kestro/v1/index", Identity("tls-cat"), "{}", "application/json");
    // No answer and an answer other than 200 both count as refused; the body is printed only on
    // failure, when an answer exists.
    EXPECT_FALSE(refused && refused->status == 200) << refused->body;
}

TEST(Tls, CertificateThatDoesNotLoadStopsTheStart) {
    TempDir dir;
    const auto certFile = dir.Path() / "cert.pem";
    const auto keyFile = dir.Path() / "key.pem";
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the server starts.
    std::ofstream(certFile) << "not a certificate\n";
    std::ofstream(keyFile) << "not a key\n";
    // Built directly rather than through ServerUnderTest, whose constructor already calls Start,
    // so the try block covers the start alone.
    KestroCatServer::Server server(TestSettings(dir.Path() / "game.db", TlsToml(certFile, keyFile)));
    try {
        server.Start();
        FAIL() << "started with an unusable certificate";
    } catch (const std::runtime_error& e) {
        // The message has to name the setting, so that whoever runs the server can tell which
        // entry to correct.
        EXPECT_NE(std::string(e.what()).find("server.tls_cert"), std::string::npos) << e.what();
    }
}

} // namespace

} // namespace KestroCatServerTest::TlsTests
