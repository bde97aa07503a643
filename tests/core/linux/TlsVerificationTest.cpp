// HTTPS checks against a TLS test server made with OpenSSL, which the Windows build
// does not have; there the engine trusts the system's certificate store instead.
#include "net/HttpEngine.h"
#include "net/TextRequest.h"

#include "SelfSignedCert.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

using namespace cloud;

TEST(HttpEngineTls, CertificatesAndHostNamesAreVerified)
{
    const auto dir = std::filesystem::temp_directory_path();
    struct Case
    {
        const char *what;
        const char *altName;
        bool trusted;
        std::string body;
    };
    const Case cases[] = {
        {"trusted, matching name", "IP:127.0.0.1", true, "secret"},
        {"unknown authority", "IP:127.0.0.1", false, ""},
        {"name mismatch", "DNS:other.example", true, ""},
    };
    for (const Case &c : cases) {
        SelfSignedCert cert(c.altName);
        httplib::SSLServer tls(cert.cert(), cert.key());
        tls.Get("/s", [](const httplib::Request &, httplib::Response &res) {
            res.set_content("secret", "text/plain");
        });
        // Binding first returns the chosen port before the serving thread starts, so the request
        // cannot reach a socket that is not bound yet.
        const int port = tls.bind_to_any_port("127.0.0.1");
        std::thread serving([&] { tls.listen_after_bind(); });

        // The port in the file name keeps the authority files of different cases and runs apart.
        const std::string ca = (dir / ("cloud-test-ca-" + std::to_string(port) + ".pem")).string();
        ASSERT_TRUE(cert.writePem(ca));
        HttpLimits limits;
        if (c.trusted)
            limits.caBundle = ca;
        // setLimits is engine-wide state. It is reset to defaults after each case, so later cases
        // and tests start with no extra authority.
        HttpEngine::setLimits(limits);
        // The scheme is upper case, so the trusted case passes only if the engine reads "HTTPS" as
        // TLS.
        EXPECT_EQ(
            HttpEngine::fetchPage("HTTPS://127.0.0.1:" + std::to_string(port) + "/s", {}, {}, ""),
            c.body)
            << c.what;
        HttpEngine::setLimits(HttpLimits{});
        // stop makes listen_after_bind return, so join can end before the server and the
        // certificate go out of scope.
        tls.stop();
        serving.join();
        std::filesystem::remove(ca);
    }
}

TEST(TextRequestTls, UnprovenCertificatesFailTheSend)
{
    SelfSignedCert cert("IP:127.0.0.1");
    httplib::SSLServer tls(cert.cert(), cert.key());
    tls.Get("/s", [](const httplib::Request &, httplib::Response &res) {
        res.set_content("secret", "text/plain");
    });
    const int port = tls.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { tls.listen_after_bind(); });
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/s";

    std::string status;
    // Under default limits no bundle names the self-signed certificate, so the send fails: the
    // result is an empty body and a kSendFailed status.
    EXPECT_EQ(HttpEngine::fetchTextWith({.url = url, .statusOut = &status}), "");
    EXPECT_EQ(status, TextRequest::kSendFailed);

    const auto ca =
        std::filesystem::temp_directory_path() / ("cloud-text-ca-" + std::to_string(port) + ".pem");
    ASSERT_TRUE(cert.writePem(ca.string()));
    HttpLimits limits;
    limits.caBundle = ca.string();
    HttpEngine::setLimits(limits);
    // Once the certificate is the trusted bundle, the same URL gives the body and the status line
    // "200 OK".
    EXPECT_EQ(HttpEngine::fetchTextWith({.url = url, .statusOut = &status}), "secret");
    EXPECT_EQ(status, "200 OK");
    HttpEngine::setLimits(HttpLimits{});
    tls.stop();
    serving.join();
    std::filesystem::remove(ca);
}
