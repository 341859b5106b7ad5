#pragma once

#include <filesystem>
#include <string>

namespace devservices {

struct CertificateFiles {
    std::filesystem::path caCertificate;  // what a client trusts (the game's ca_file setting)
    std::filesystem::path serverCertificate;
    std::filesystem::path serverKey;
};

// A private test CA and a server certificate it signed, for HTTPS on this machine. The CA's key
// is thrown away once the server certificate is signed, so the CA can vouch for nothing else.
class TestCertificate {
  public:
    // Makes ca.pem, server.pem and server-key.pem in the folder unless valid ones for the address
    // are there already. Throws std::runtime_error naming the file at fault.
    static CertificateFiles Ensure(const std::filesystem::path& folder, const std::string& address);
};

}  // namespace devservices
