#pragma once

#include "servers/Options.h"
#include "servers/web/SignInApi.h"
#include "servers/web/WebService.h"

#include <thread>

namespace servers {

class GatedHttpServer;

/// Serves the web service, the faces and the sign-in API over HTTP, on threads of its own. Each address may
/// hold only a few connections, and each connection has a few seconds for its whole exchange, so that a slow
/// peer holds up nobody else.
class WebServer {
public:
    /// Throws std::runtime_error, with a line for the user, when the port cannot be had.
    WebServer(const Options& options, Store& store);
    ~WebServer();

private:
    void addRoutes();

    WebService m_service;
    SignInApi m_signIn;
    std::unique_ptr<GatedHttpServer> m_server;
    std::jthread m_thread;
};

} // namespace servers
