#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace desktop {

/// Stands in for a publisher's server, on a free loopback port. It answers from a folder that holds
/// policy.html, catalogue.json and icons/, as docs/platform.md describes.
class PromotionServer {
public:
    explicit PromotionServer(const std::filesystem::path& folder);
    ~PromotionServer();

    /// Such as "http://127.0.0.1:40123". Without a loopback interface, requests to it simply fail.
    const std::string& address() const { return address_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string address_;
    std::thread thread_;
};

}  // namespace desktop
