#pragma once

#include "servers/Options.h"
#include "servers/web/SignInApi.h"
#include "servers/web/WebService.h"

#include <thread>

namespace httplib {
class Server;
}

namespace servers {

/// Serves the web service, the faces and the sign-in API over HTTP, on threads of its own.
class WebServer {
public:
    /// Throws std::runtime_error, with a line for the user, when the port cannot be had.
    WebServer(const Options& options, Store& store);
    ~WebServer();

private:
    void addRoutes();

    WebService m_service;
    SignInApi m_signIn;
    std::unique_ptr<httplib::Server> m_server;
    std::jthread m_thread;
};

} // namespace servers
