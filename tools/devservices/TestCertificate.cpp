/*
 * Keeps a folder supplied with a CA certificate, a server certificate signed by that CA, and the
 * server's private key, using OpenSSL. Ensure first asks StillFits whether the files on disk can
 * go on serving the address, and only otherwise has Make build a fresh set. Make finishes and
 * signs both certificates in memory before WritePem touches the target files. OpenSSL objects are
 * held in unique_ptr aliases whose deleters call the matching free function, so an exception from
 * Fail releases them on the way out.
 */
#include "tools/devservices/TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <memory>
#include <stdexcept>
#include <system_error>

namespace devservices {
namespace {

struct X509Deleter {
    void operator()(X509* x) const { X509_free(x); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
// Freeing a BIO opened with BIO_CLOSE also closes its file descriptor.
struct BioDeleter {
    void operator()(BIO* b) const { BIO_free_all(b); }
};
struct BignumDeleter {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
struct ExtensionDeleter {
    void operator()(X509_EXTENSION* e) const { X509_EXTENSION_free(e); }
};
using Certificate = std::unique_ptr<X509, X509Deleter>;
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Bio = std::unique_ptr<BIO, BioDeleter>;

// Ten years of 365 days come to 315,360,000 seconds, which still fits a 32-bit long.
constexpr long kValidSeconds = 3650L * 24 * 3600;
// Starting the validity an hour in the past lets a client whose clock runs slightly behind accept
// a certificate made moments ago.
constexpr long kBackdateSeconds = 3600;
// Renew when less than this is left, so a long test run never meets an expiry.
constexpr long kRenewSeconds = 30L * 24 * 3600;

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("test certificate: " + what);
}

Key NewKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) {
        Fail("cannot make a key");
    }
    return key;
}

// Adds one extension written in OpenSSL's configuration syntax. The context names both
// certificates because "hash" is computed from the subject's public key and "keyid" is copied from
// the issuer, so those must be set before this is called. X509_add_ext stores a copy, which is why
// the local extension is still freed here.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    const std::unique_ptr<X509_EXTENSION, ExtensionDeleter> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1) {
        Fail(std::string("cannot add the extension ") + value);
    }
}

Certificate NewCertificate(EVP_PKEY* key, const std::string& commonName) {
    Certificate certificate(X509_new());
    // The version field counts from zero, so 2 means X.509 version 3, the version that allows
    // extensions.
    if (!certificate || X509_set_version(certificate.get(), 2) != 1) {
        Fail("cannot make a certificate");
    }
    const std::unique_ptr<BIGNUM, BignumDeleter> serial(BN_new());
    // The CA's name is the same each time a set is made, so a random serial keeps issuer and
    // serial from repeating. 120 bits are 15 bytes, within the 20 that X.509 allows.
    if (!serial || BN_rand(serial.get(), 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) != 1 ||
        BN_to_ASN1_INTEGER(serial.get(), X509_get_serialNumber(certificate.get())) == nullptr) {
        Fail("cannot make a serial number");
    }
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -kBackdateSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), kValidSeconds);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Snugglefill development"),
                               -1, -1, 0);
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1,
                               0);
    if (X509_set_pubkey(certificate.get(), key) != 1) {
        Fail("cannot set the public key");
    }
    return certificate;
}

bool IsIpAddress(const std::string& address) {
    const std::unique_ptr<ASN1_OCTET_STRING, decltype(&ASN1_OCTET_STRING_free)> parsed(
        a2i_IPADDRESS(address.c_str()), &ASN1_OCTET_STRING_free);
    return parsed != nullptr;
}

std::string AltNames(const std::string& address) {
    std::string names = "DNS:localhost,IP:127.0.0.1,IP:::1";
    if (address != "127.0.0.1" && address != "::1" && address != "localhost" && !address.empty()) {
        names += (IsIpAddress(address) ? ",IP:" : ",DNS:") + address;
    }
    return names;
}

// Written beside the target and renamed over it, so a reader never sees half a file; a key file
// is private from its first byte.
void WritePem(const std::filesystem::path& file, mode_t mode, const auto& write) {
    const std::filesystem::path temporary = file.string() + ".tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (descriptor < 0) {
        Fail("cannot create " + temporary.string());
    }
    {
        // From here the BIO owns the descriptor, so it is closed by hand only when the BIO could
        // not be made. The enclosing block ends before the rename, so the file is closed by the
        // time it takes its final name.
        const Bio bio(BIO_new_fd(descriptor, BIO_CLOSE));
        if (!bio) {
            ::close(descriptor);
            Fail("cannot write " + temporary.string());
        }
        if (write(bio.get()) != 1 || BIO_flush(bio.get()) != 1) {
            Fail("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, file);
}

void Make(const CertificateFiles& files, const std::string& address) {
    const Key caKey = NewKey();
    const Certificate ca = NewCertificate(caKey.get(), "Snugglefill devservices test CA");
    // A self-signed certificate names itself as issuer.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    // A path length of 0 lets this CA sign server certificates but no further CAs.
    AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash");
    // The signature covers the names, dates and extensions, so nothing may change after this call.
    // It returns the signature's size, or 0 on failure.
    if (X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) {
        Fail("cannot sign the CA certificate");
    }

    const Key serverKey = NewKey();
    const Certificate server = NewCertificate(serverKey.get(), "Snugglefill devservices");
    // Clients find the issuing CA by comparing this name with the CA's subject, so the two must be
    // equal.
    X509_set_issuer_name(server.get(), X509_get_subject_name(ca.get()));
    AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server.get(), ca.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(server.get(), ca.get(), NID_subject_alt_name, AltNames(address).c_str());
    // Copies the CA's subject key identifier, which therefore has to be on the CA certificate
    // already.
    AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always");
    if (X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) {
        Fail("cannot sign the server certificate");
    }

    WritePem(files.serverKey, 0600, [&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr,
                                        nullptr);
    });
    WritePem(files.serverCertificate, 0644,
             [&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); });
    WritePem(files.caCertificate, 0644,
             [&](BIO* bio) { return PEM_write_bio_X509(bio, ca.get()); });
}

// Returns null both for a file that cannot be opened and for one that holds no readable
// certificate; StillFits treats either as a reason to make a new set.
Certificate ReadCertificate(const std::filesystem::path& file) {
    const Bio bio(BIO_new_file(file.c_str(), "rb"));
    if (!bio) {
        return nullptr;
    }
    return Certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
}

// IP addresses and host names sit in different kinds of alternative name, so each needs its own
// check. The checks return 1 for a match, 0 for none and a negative number for an error.
bool CoversAddress(X509* certificate, const std::string& address) {
    if (IsIpAddress(address)) {
        return X509_check_ip_asc(certificate, address.c_str(), 0) == 1;
    }
    return X509_check_host(certificate, address.c_str(), address.size(), 0, nullptr) == 1;
}

bool StillFits(const CertificateFiles& files, const std::string& address) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(files.serverKey, error)) {
        return false;
    }
    const Certificate ca = ReadCertificate(files.caCertificate);
    const Certificate server = ReadCertificate(files.serverCertificate);
    if (!ca || !server) {
        return false;
    }
    const Key caPublic(X509_get_pubkey(ca.get()));
    std::time_t renewBy = std::time(nullptr) + kRenewSeconds;
    // X509_verify tests only the signature, so expiry and address are checked separately.
    // X509_cmp_time is positive when the certificate ends after renewBy, and 0 on error, which
    // also leads to a new set. With 3650 days of validity and 30 in reserve, a set is replaced
    // after about 3620 days.
    return caPublic && X509_verify(server.get(), caPublic.get()) == 1 &&
           X509_cmp_time(X509_get0_notAfter(server.get()), &renewBy) > 0 &&
           CoversAddress(server.get(), address);
}

}  // namespace

CertificateFiles TestCertificate::Ensure(const std::filesystem::path& folder,
                                         const std::string& address) {
    std::filesystem::create_directories(folder);
    const CertificateFiles files{folder / "ca.pem", folder / "server.pem",
                                 folder / "server-key.pem"};
    if (!StillFits(files, address)) {
        Make(files, address);
    }
    return files;
}

}  // namespace devservices
