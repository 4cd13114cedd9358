/*
 * Runs real HTTPS requests against a loopback server to show that the client checks the server's
 * certificate. Each run creates fresh certificates, starts the server with them, optionally hands
 * the CA to the client, and pumps the main loop until the request ends. An accepted server yields
 * the data value 21; a refused one yields code -3, and the server must not have seen a request.
 * Clients are destroyed before the server stops, because their open connections would keep its
 * workers busy.
 */
#include "RestTestSupport.h"
#include "TestCertificates.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <unistd.h>

namespace {

using RestTests::FailureOf;
using RestTests::ServerIdentity;
using RestTests::TestCertificates;
using RestTests::TestHttpServer;

// Describes one handshake: what the server presents, whether the client is given the test CA, and
// the expected outcome. Identity fields left out keep their defaults, a valid certificate for
// 127.0.0.1.
struct TlsCase {
    const char* name;
    ServerIdentity identity;
    bool trustTestCa;
    bool accepted;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in failures in place
// of the raw bytes.
void PrintTo(const TlsCase& value, std::ostream* out) {
    *out << value.name;
}

class Tls : public ::testing::TestWithParam<TlsCase> {
protected:
    void SetUp() override {
        Engine::Application::ResetForTesting();
        _directory = std::filesystem::temp_directory_path() / ("rest-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_directory);
    }
    void TearDown() override {
        _client.reset(); // closes kept-alive connections so the server stops at once
        // The server is still null when a test ends before StartServer has created it.
        if (_server) {
            _server->Stop();
        }
        std::filesystem::remove_all(_directory);
    }

    void StartServer(const TestCertificates& certificates) {
        _server = std::make_unique<TestHttpServer>(
            std::make_unique<httplib::SSLServer>(certificates.ServerCert(), certificates.ServerKey()));
        _server->Answer("/secure", R"({"c":0,"d":21})");
        _server->Start();
    }

    std::filesystem::path _directory;
    std::unique_ptr<TestHttpServer> _server;
    std::unique_ptr<KorvFramework::Network::KorvRestClient> _client =
        std::make_unique<KorvFramework::Network::KorvRestClient>();
    // Must stay below _client: members are initialised in declaration order, and this reference
    // binds to the object _client owns. It is no longer valid once TearDown has reset the pointer.
    KorvFramework::Network::KorvRestClient& client = *_client;
};

TEST_P(Tls, ServerCertificateIsVerified) {
    const TlsCase& expected = GetParam();
    const TestCertificates certificates(expected.identity);
    StartServer(certificates);
    if (expected.trustTestCa) {
        client.SetCaFile(certificates.WriteCaPem(_directory).string());
    }

    auto task = client.RequestCmd<int>(_server->Url("/secure", "https"));
    if (expected.accepted) {
        ASSERT_TRUE(RestTests::PumpUntilDone(task));
        EXPECT_EQ(task.GetResult(), 21);
        return;
    }
    auto failure = FailureOf(task);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Code(), -3);
    EXPECT_EQ(_server->RequestCount(), 0u) << "no request may reach a server that failed verification";
}

// Each rejected case differs from the accepted one in a single respect: the CA is not configured,
// the name is another host's, or the dates are off. For example, -7200 to -3600 is a window that
// closed an hour ago. The accepted case shows that the setup itself works, so the refusals come
// from that one difference.
INSTANTIATE_TEST_SUITE_P(
    Rest, Tls,
    ::testing::Values(TlsCase{"UnknownCaRejected", {}, false, false},
                      TlsCase{"ConfiguredCaAccepted", {}, true, true},
                      TlsCase{"OtherHostNameRejected", {.altName = "DNS:other.invalid"}, true, false},
                      TlsCase{"ExpiredRejected", {.validFrom = -7200, .validUntil = -3600}, true, false},
                      TlsCase{"NotYetValidRejected", {.validFrom = 3600, .validUntil = 7200}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TlsSettings, UnreadableCaFileFailsTheRequestInsteadOfTrustingAnything) {
    Engine::Application::ResetForTesting();
    const TestCertificates certificates;
    TestHttpServer server(
        std::make_unique<httplib::SSLServer>(certificates.ServerCert(), certificates.ServerKey()));
    server.Answer("/secure", R"({"c":0,"d":1})");
    server.Start();

    {
        KorvFramework::Network::KorvRestClient client;
        // Setting the path does not report the problem; it shows when the request is made, as a
        // failure with code -3.
        client.SetCaFile("/nonexistent/ca.pem");
        auto failure = FailureOf(client.RequestCmd<int>(server.Url("/secure", "https")));
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->Code(), -3);
    }
    // The client's scope has ended by now, so its connections are closed and the workers can
    // finish.
    server.Stop();
}

} // namespace
