// corvanta_backend: the local cloud backend and identity provider. Serves the subset of the
// backend's Client API the game uses (sign-in, user data, display names, statistics, leaderboards)
// and the local sign-in provider, over HTTP on 127.0.0.1, with its state in one SQLite file.

#include <signal.h>

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "BackendServer.h"
#include "BackendStore.h"
#include "ClientApi.h"
#include "Crypto.h"
#include "IdentityApi.h"
#include "IdentityTokens.h"

namespace {

using namespace corvanta::backend;

constexpr const char* KeyEnvironment = "CORVANTA_BACKEND_IDENTITY_KEY";

// The provider's signing key: the environment, else the settings file, else the one made on the
// first start and kept in the database. Never printed.
std::optional<std::string> SigningKey(const std::string& settingsFile, BackendStore& store, std::string* error) {
  // Turns hexadecimal text into key bytes; 32 bytes take 64 digits. The where text names the
  // source in the message. Callers return the result as it is, so a bad key in one source stops
  // the start and does not fall through to the next source.
  auto decode = [&](const std::string& hex, const std::string& where) -> std::optional<std::string> {
    std::optional<std::string> key = FromHex(hex);
    if (!key || key->size() < IdentityTokens::MinimumKeyBytes) {
      *error = where + " must hold at least 32 bytes as hexadecimal digits";
      return std::nullopt;
    }
    return key;
  };
  // A variable that is set but empty counts as not set.
  if (const char* fromEnvironment = std::getenv(KeyEnvironment); fromEnvironment && *fromEnvironment)
    return decode(fromEnvironment, KeyEnvironment);
  // A settings file that was named but cannot be read is an error, while a readable one without
  // identityKey falls through to the database.
  if (!settingsFile.empty()) {
    std::ifstream in(settingsFile);
    if (!in) {
      *error = "cannot read the settings file " + settingsFile;
      return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With the last argument false, malformed text gives a discarded value and no exception. That
    // value is not an object, so the check below covers both broken JSON and valid JSON of another
    // type, such as [1].
    nlohmann::json settings = nlohmann::json::parse(text.str(), nullptr, false);
    if (!settings.is_object()) {
      *error = "the settings file " + settingsFile + " is not a JSON object";
      return std::nullopt;
    }
    if (auto it = settings.find("identityKey"); it != settings.end()) {
      if (!it->is_string()) {
        *error = "identityKey in " + settingsFile + " must be a text";
        return std::nullopt;
      }
      return decode(it->get<std::string>(), "identityKey in " + settingsFile);
    }
  }
  // The stored key is raw bytes, so it does not pass through decode. New random bytes are made
  // only when none is stored, and SecretOrPut returns whichever value the table holds in the end,
  // even if another process stored one in between.
  BackendStore::Lease lease = store.Acquire();
  if (auto stored = store.Secret(lease.Db(), "identity_key")) return stored;
  return store.SecretOrPut(lease.Db(), "identity_key", RandomBytes(32));
}

}  // namespace

// Exit codes: 2 when no usable signing key is found, 1 when listening or serving fails or an
// exception arrives here, 0 after a normal stop. Command line errors and --help leave earlier,
// with the code the parser chooses.
int main(int argc, char** argv) {
  CLI::App app{"The local cloud backend and sign-in provider of Corvanta: the Client API subset the game uses, "
               "served over HTTP with its state in one SQLite file.",
               "corvanta_backend"};
  std::string db;
  std::string host = "127.0.0.1";
  int port = 8700;
  std::string titleId;
  std::string settingsFile;
  int sessionHours = 24;
  int tokenDays = 60;
  int requestsPerMinute = 600;
  int dataUpdatesPerMinute = 60;
  int threads = 32;
  bool logRequests = false;
  app.add_option("--db", db, "the SQLite database file (created when missing)")->required();
  app.add_option("--host", host, "the address to listen on")->capture_default_str();
  app.add_option("--port", port, "the port to listen on; 0 picks a free one (printed on standard output)")
      ->capture_default_str()
      ->check(CLI::Range(0, 65535));
  app.add_option("--title-id", titleId, "serve only this title id (default: any title, each kept apart)");
  app.add_option("--settings", settingsFile,
                 "a JSON file with the provider's signing key as {\"identityKey\": \"<hex>\"}; "
                 "$CORVANTA_BACKEND_IDENTITY_KEY wins over it, and without either a key is made once and kept in the db");
  app.add_option("--session-hours", sessionHours, "how long a session ticket lasts")->capture_default_str()->check(CLI::Range(1, 24 * 365));
  app.add_option("--token-days", tokenDays, "how long a sign-in token lasts")->capture_default_str()->check(CLI::Range(1, 3650));
  app.add_option("--rate-limit", requestsPerMinute, "Client API calls a minute per player (bursts of a tenth)")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--data-update-limit", dataUpdatesPerMinute, "UpdateUserData calls a minute per player")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000000));
  app.add_option("--threads", threads, "request worker threads (each serves one connection at a time)")->capture_default_str()->check(CLI::Range(1, 256));
  app.add_flag("--log-requests", logRequests, "log each call's operation, status and time to standard error");
  CLI11_PARSE(app, argc, argv);

  // Signals are taken by one thread, so the server stops cleanly between requests.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Has to come before any thread is started, since new threads inherit the mask. A thread with
  // these signals unblocked could receive SIGTERM itself and end the process at once, instead of
  // leaving it to sigwait below.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a connection the peer has closed then fails with an error instead of killing the
  // process.
  signal(SIGPIPE, SIG_IGN);

  try {
    // One connection more than there are workers: the default 32 threads give 33. The store is
    // declared first because the objects below are built on it, and reverse destruction makes it
    // the last to go.
    BackendStore store(db, threads + 1);
    std::string error;
    std::optional<std::string> key = SigningKey(settingsFile, store, &error);
    if (!key) {
      std::fprintf(stderr, "corvanta_backend: %s\n", error.c_str());
      return 2;
    }
    IdentityTokens tokens(*key);
    // Overwrites this copy of the key with zero bytes, so it must stay after the construction of
    // tokens, which needs the real value.
    key->assign(key->size(), '\0');
    ClientApiOptions options;
    // Without --title-id the option keeps its default, which is the any-title mode.
    if (!titleId.empty()) options.titleId = titleId;
    options.sessionLifetime = std::chrono::hours(sessionHours);
    options.requestsPerMinute = requestsPerMinute;
    options.dataUpdatesPerMinute = dataUpdatesPerMinute;
    ClientApi client(store, tokens, options);
    // Days become hours here: the default 60 gives 1440, and the largest allowed 3650 gives 87600,
    // well within an int.
    IdentityApi identity(store, tokens, std::chrono::hours(24 * tokenDays));
    BackendServer server(client, identity, threads, logRequests);
    const int bound = server.Bind(host, port);
    if (bound < 0) {
      std::fprintf(stderr, "corvanta_backend: cannot listen on %s:%d\n", host.c_str(), port);
      return 1;
    }
    // Prints the bound port, not the requested one, since they differ when --port is 0.
    std::printf("corvanta_backend listening on http://%s:%d\n", host.c_str(), bound);
    // Standard output is usually fully buffered when it is a pipe, so without the flush a program
    // waiting for this line to learn the port would not see it.
    std::fflush(stdout);
    // Holds references to the server and the signal set, so it has to be joined before either goes
    // out of scope.
    std::thread stopper([&] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      server.Stop();
    });
    // Blocks the main thread until the server stops.
    const bool served = server.Serve();
    // Serving ended by itself: wake the signal thread so it can be joined.
    if (stopper.joinable()) {
      // The signal is blocked in that thread too, so it is handed to sigwait and does not end the
      // process.
      pthread_kill(stopper.native_handle(), SIGTERM);
      stopper.join();
    }
    return served ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "corvanta_backend: %s\n", failure.what());
    return 1;
  }
}
