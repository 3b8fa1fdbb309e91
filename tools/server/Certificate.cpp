/*
 * Builds a P-256 key and a certificate signed with that same key, then writes both as PEM files.
 * Each OpenSSL object has an owner that frees it, and a checked step that fails throws through
 * require. The signature comes after all fields and extensions, because it covers them.
 */
#include "Certificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

// The freeing function is part of the type, so the handles need no stored pointer and are released
// also when require throws.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Deleter<X509, X509_free>>;

void require(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("cannot make the certificate: ") + what);
}

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // Issuer and subject are the same certificate, as it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    require(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    // X509_add_ext stores a copy, so this one still belongs to us.
    X509_EXTENSION_free(ext);
}

void writePem(const std::filesystem::path& file, const std::function<int(FILE*)>& write) {
    FILE* f = std::fopen(file.c_str(), "w");
    require(f != nullptr, "output file");
    const int ok = write(f);
    // Closed before the check, so a failed write does not leak the file when it throws.
    std::fclose(f);
    require(ok == 1, "PEM output");
}

}  // namespace

CertificateFiles makeLoopbackCertificate(const std::filesystem::path& dir, const std::string& otherName) {
    const std::string commonName = otherName.empty() ? "127.0.0.1" : otherName;
    const std::string altNames = otherName.empty() ? "IP:127.0.0.1,DNS:localhost" : "DNS:" + otherName;
    Key key(EVP_EC_gen("P-256"));
    require(key != nullptr, "key");
    Cert cert(X509_new());
    require(cert != nullptr, "certificate");
    // The field counts from zero: 2 stands for version 3, which extensions need.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago, which tolerates a client clock slightly behind, until 86400
    // seconds, one day, from now.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 60L * 60 * 24);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()), -1,
                               -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // Marked as an authority so that the same file can serve as the client's CA file.
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_subject_alt_name, altNames.c_str());
    // Returns the signature's size, so zero means failure. Nothing may change in the certificate
    // after this.
    require(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "signature");

    CertificateFiles files{dir / "stand-in-cert.pem", dir / "stand-in-key.pem"};
    writePem(files.certificate, [&](FILE* f) { return PEM_write_X509(f, cert.get()); });
    // No cipher is given, so the server can load the key without a pass phrase.
    writePem(files.key,
             [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return files;
}
