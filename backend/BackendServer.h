#pragma once
// The HTTP side of the backend program: routes of the Client API and of the identity provider on
// one cpp-httplib server, bound to one address (127.0.0.1 unless told otherwise).

#include <memory>
#include <string>

#include "ClientApi.h"
#include "IdentityApi.h"

namespace httplib {
class Server;
}

namespace corvanta::backend {

class BackendServer {
 public:
  BackendServer(ClientApi& client, IdentityApi& identity, int threads, bool logRequests);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // The bound port (a free one when `port` is 0), or -1 when the address cannot be bound.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when serving could not start.
  bool Serve();
  void Stop();

 private:
  void Routes();
  ClientApi& client_;
  IdentityApi& identity_;
  bool logRequests_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace corvanta::backend
