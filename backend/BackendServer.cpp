/*
 * Puts the Client API and the identity provider on one HTTP server. Each route takes the headers,
 * parameters and body out of the request, calls ClientApi or IdentityApi, and writes the returned
 * status and JSON back. The constructor sets limits and routes first; after that Bind must succeed
 * before Serve, which holds its thread until Stop is called from another one. Requests that no
 * route answered, and exceptions from handlers, are turned into the Client API's error envelope.
 */
#include "BackendServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>

namespace corvanta::backend {

namespace {

// The replace handler swaps invalid UTF-8 in a string for the replacement character; the default
// handler would throw here. The -1 gives compact output without line breaks.
void Write(httplib::Response& res, int status, const nlohmann::json& body) {
  res.status = status;
  res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void Write(httplib::Response& res, const ApiReply& reply) {
  Write(res, reply.httpCode, reply.body);
  if (reply.retryAfterSeconds) res.set_header("Retry-After", std::to_string(*reply.retryAfterSeconds));
}

// The header wins over the access_token parameter. The prefix match is case-sensitive and needs at
// least one character after it, so "bearer x" or a bare "Bearer " falls back to the parameter,
// which is an empty string when absent.
std::string BearerToken(const httplib::Request& req) {
  const std::string authorization = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  if (authorization.size() > prefix.size() && authorization.compare(0, prefix.size(), prefix) == 0)
    return authorization.substr(prefix.size());
  return req.get_param_value("access_token");
}

}  // namespace

BackendServer::BackendServer(ClientApi& client, IdentityApi& identity, int threads, bool logRequests)
    : client_(client), identity_(identity), logRequests_(logRequests), server_(std::make_unique<httplib::Server>()) {
  const int workers = std::max(threads, 1);
  // Called by the library when listening starts, after this constructor has returned, hence the
  // capture by value. The library takes ownership of the pool.
  server_->new_task_queue = [workers] { return new httplib::ThreadPool(static_cast<std::size_t>(workers)); };
  // A larger body is refused by the library with 413, and the error handler in Routes then
  // supplies the JSON.
  server_->set_payload_max_length(Limits::MaxBodyBytes);
  server_->set_read_timeout(std::chrono::seconds(10));
  server_->set_write_timeout(std::chrono::seconds(10));
  // Small answers go out at once instead of waiting on the peer's delayed acknowledgement.
  server_->set_tcp_nodelay(true);
  // A worker serves one connection at a time: an idle kept-alive connection gives its worker back soon.
  server_->set_keep_alive_max_count(1000);
  server_->set_keep_alive_timeout(2);
  Routes();
}

// Defined here because the header only declares httplib::Server, and destroying the unique_ptr
// needs the complete type.
BackendServer::~BackendServer() = default;

void BackendServer::Routes() {
  // Only letters match, so a path such as /Client/Login2 ends in the 404 branch of the error
  // handler. The captured name goes to ClientApi unchecked by this route.
  server_->Post(R"(/Client/([A-Za-z]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const auto started = std::chrono::steady_clock::now();
    const std::string operation = req.matches[1];
    ApiReply reply = client_.Handle(operation, req.get_header_value("Content-Type"),
                                    req.get_header_value("X-Authorization"), req.body);
    Write(res, reply);
    if (logRequests_) {
      // The operation, the status and the time only: never a ticket, a token or a body.
      const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count();
      std::fprintf(stderr, "corvanta_backend: %s %d %lldus\n", operation.c_str(), reply.httpCode, static_cast<long long>(us));
    }
  });
  // Identity answers carry their own JSON form and are written directly, without the Client API
  // envelope or a Retry-After header.
  server_->Post("/identity/signin", [this](const httplib::Request& req, httplib::Response& res) {
    IdentityReply reply = identity_.SignIn(req.get_header_value("Content-Type"), req.body);
    Write(res, reply.httpCode, reply.body);
  });
  server_->Post("/identity/friends", [this](const httplib::Request& req, httplib::Response& res) {
    IdentityReply reply = identity_.Befriend(BearerToken(req), req.get_header_value("Content-Type"), req.body);
    Write(res, reply.httpCode, reply.body);
  });
  server_->Get("/graph/me", [this](const httplib::Request& req, httplib::Response& res) {
    IdentityReply reply = identity_.Me(BearerToken(req), req.get_param_value("fields"));
    Write(res, reply.httpCode, reply.body);
  });
  server_->Get("/graph/me/friends", [this](const httplib::Request& req, httplib::Response& res) {
    IdentityReply reply = identity_.MyFriends(BearerToken(req));
    Write(res, reply.httpCode, reply.body);
  });
  server_->Get("/health", [](const httplib::Request&, httplib::Response& res) { Write(res, 200, nlohmann::json{{"status", "ok"}}); });

  // Whatever the routes did not answer (an unknown path, a body over the limit) still gets the
  // backend's error form.
  server_->set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    // The library also calls this for error statuses set by the routes above. A body that is
    // already there is a route's own answer and must not be replaced.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    ApiError error = res.status == 413 ? ApiError::RequestTooLarge(Limits::MaxBodyBytes)
                                       : ApiError::InvalidRequest(res.status == 404 ? "No such endpoint" : "The request was refused",
                                                                  res.status);
    error.httpCode = res.status;
    Write(res, ApiReply::Failure(error));
    return httplib::Server::HandlerResponse::Handled;
  }));
  // The client gets a fixed 500 answer; the exception's text is not passed on.
  server_->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    Write(res, ApiReply::Failure(ApiError::InternalServerError()));
  });
}

// Port 0 lets the system choose, and the library returns the chosen port, or -1 on failure. The
// other call only reports success, so the requested port is returned in its place.
int BackendServer::Bind(const std::string& host, int port) {
  if (port == 0) return server_->bind_to_any_port(host);
  return server_->bind_to_port(host, port) ? port : -1;
}

bool BackendServer::Serve() { return server_->listen_after_bind(); }

void BackendServer::Stop() { server_->stop(); }

}  // namespace corvanta::backend
