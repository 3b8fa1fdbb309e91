// mirel-server: answers the game's API and push requests on 127.0.0.1 over TLS.
// It prints the settings (YAML for the game's --settings) that reach it, then serves
// until it receives SIGTERM or SIGINT.
#include <httplib.h>
#include <signal.h>

#include <fmt/core.h>
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "Certificate.h"
#include "Routes.h"

int main(int argc, char** argv) {
    CLI::App app{"Stand-in for the game's API and push servers, on loopback only"};
    int port = 0;
    std::string dir;
    app.add_option("--port", port, "port on 127.0.0.1 (0: any free one)");
    app.add_option("--dir", dir, "directory for the certificate (default: a new temporary one)");
    std::string certName;
    app.add_option("--cert-name", certName,
                   "host name the certificate is made for in place of the loopback address (a client must refuse it)");
    CLI11_PARSE(app, argc, argv);

    namespace fs = std::filesystem;
    fs::path certDir = dir;
    if (certDir.empty()) {
        std::string templ = (fs::temp_directory_path() / "mirel-server-XXXXXX").string();
        if (mkdtemp(templ.data()) == nullptr) {
            std::cerr << "mirel-server: cannot make a temporary directory\n";
            return 1;
        }
        certDir = templ;
    }
    CertificateFiles files;
    try {
        fs::create_directories(certDir);
        files = makeLoopbackCertificate(certDir, certName);
    } catch (const std::exception& e) {
        std::cerr << "mirel-server: " << e.what() << "\n";
        return 1;
    }

    httplib::SSLServer server(files.certificate.c_str(), files.key.c_str());
    if (!server.is_valid()) {
        std::cerr << "mirel-server: TLS set-up failed\n";
        return 1;
    }
    addRoutes(server);
    // One request a connection, so that a stop never waits on an idle one.
    server.set_keep_alive_max_count(1);
    const int bound =
        port == 0 ? server.bind_to_any_port("127.0.0.1") : (server.bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) {
        std::cerr << "mirel-server: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    // Signals are taken by one thread, which stops the server cleanly.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread stopper([&] {
        int sig = 0;
        sigwait(&signals, &sig);
        stopRoutes();
        server.stop();
    });

    std::cout << fmt::format("domain: \"127.0.0.1:{}\"\npush_domain: \"127.0.0.1:{}\"\nca_file: \"{}\"\n", bound, bound,
                             files.certificate.string())
              << std::flush;
    server.listen_after_bind();
    stopper.join();
    std::error_code ec;
    if (dir.empty()) fs::remove_all(certDir, ec);
    return 0;
}
