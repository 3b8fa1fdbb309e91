#pragma once
// A self-signed certificate for the loopback address, made fresh at every start, so
// that the game's client verifies the server exactly as it verifies a real one.

#include <filesystem>
#include <string>

struct CertificateFiles {
    std::filesystem::path certificate;  // PEM; also the CA file the game is given
    std::filesystem::path key;          // PEM
};

// Writes both files into `dir`; throws std::runtime_error with one line on failure.
// A non-empty `otherName` makes the certificate for that host name alone, which a
// client connecting to the loopback address must refuse.
CertificateFiles makeLoopbackCertificate(const std::filesystem::path& dir, const std::string& otherName = "");
