/*
 * Moves HTTP requests from the calling threads to one worker thread that drives libcurl, and their
 * answers back. Send registers the callback with the HttpDelivery, puts a Transfer in the inbox
 * and wakes the worker; the worker's loop passes it through delayed and running until Finish hands
 * its response to the delivery, with Fail as the detour for errors. Cancel reaches the worker
 * through a list of ids in the same way. The mutex covers just the inbox, the cancels and the stop
 * flag; delayed and running belong to the worker until the destructor has joined it.
 */
#include "platform/CurlHttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "platform/HttpDelivery.h"

namespace corvanta {

namespace {

using SteadyClock = std::chrono::steady_clock;

// libcurl wants its global set-up done before other use, and several clients may be constructed at
// once, so call_once lets one of them do it while the others wait.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One request from Send to its answer, owned by exactly one unique_ptr at a time. It has to stay
// at one heap address once started, because libcurl keeps raw pointers to it, to its error buffer
// and to the request body; moving the unique_ptr between containers does not disturb them.
struct Transfer {
  HttpClient::RequestId id = 0;
  HttpRequest request;
  SteadyClock::time_point queuedAt;
  SteadyClock::time_point due;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  HttpResponse response;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  // The easy handle must be out of the multi handle by now, so code that drops a running transfer
  // calls curl_multi_remove_handle first. Both pointers are null for a transfer that never
  // started.
  ~Transfer() {
    if (headerList) curl_slist_free_all(headerList);
    if (easy) curl_easy_cleanup(easy);
  }
};

// Appends a chunk of the decoded body, so the limit counts bytes after gzip is undone. With a
// limit of 1000 and 900 bytes held, a chunk of 200 is refused whole, while one of 100 still fits.
// The tooLarge flag is what lets Complete tell this from other write errors.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
    t->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  t->response.body.append(data, bytes);
  return bytes;
}

// Called once per header line, line ending included. "Content-Type: text/html" is stored as
// "Content-Type" and "text/html"; the blank line that ends the header and lines without a name are
// skipped. It returns the full byte count even then, since a smaller number would abort the
// transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  std::string_view line(data, bytes);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.rfind("HTTP/", 0) == 0) {
    // A new status line (after a redirect or an interim 100): only the final answer's fields count.
    t->response.headers.Clear();
    return bytes;
  }
  const auto colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return bytes;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  t->response.headers.Add(std::string(line.substr(0, colon)), std::string(value));
  return bytes;
}

// Rounds zero and negative limits up to 1 ms, because libcurl reads a 0 here as no limit or as its
// own default.
long Milliseconds(std::chrono::milliseconds ms) { return static_cast<long>(std::max<std::int64_t>(ms.count(), 1)); }

}  // namespace

struct CurlHttpClient::Worker {
  std::shared_ptr<HttpDelivery> delivery;
  CURLM* multi = nullptr;
  std::thread thread;

  std::mutex mutex;
  std::vector<std::unique_ptr<Transfer>> inbox;  // sent, not yet seen by the worker
  std::vector<HttpClient::RequestId> cancels;
  bool stop = false;

  // Worker thread only.
  std::vector<std::unique_ptr<Transfer>> delayed;
  std::map<CURL*, std::unique_ptr<Transfer>> running;

  explicit Worker(std::shared_ptr<MainThreadQueue> queue) : delivery(std::make_shared<HttpDelivery>(std::move(queue))) {
    InitCurlOnce();
    multi = curl_multi_init();
    // Started last, since Run uses the delivery and the multi handle at once.
    thread = std::thread([this] { Run(); });
  }

  // The order matters: the flag is set under the lock, the wake-up cuts a poll short, and after
  // the join this thread may touch the worker's containers. Running handles leave the multi handle
  // before running.clear() frees them, and the multi handle goes last. Waiting transfers have no
  // easy handle yet and go with their vectors.
  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
    running.clear();
    curl_multi_cleanup(multi);
  }

  // curl_multi_wakeup may be called from another thread while the worker polls, unlike the other
  // multi functions.
  void Wake() { curl_multi_wakeup(multi); }

  // The elapsed time counts from Send, so a requested delay is part of it: a delay of 2000 ms and
  // a transfer of 300 ms give about 2300.
  void Finish(std::unique_ptr<Transfer> t) {
    t->response.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - t->queuedAt);
    delivery->Deliver(t->id, std::move(t->response));
  }

  // Wipes whatever part of an answer had arrived, so a failed response never carries a status,
  // headers or half a body.
  void Fail(std::unique_ptr<Transfer> t, HttpFailure failure, std::string message, bool maybeSent) {
    t->response.failure = failure;
    t->response.failureMessage = std::move(message);
    t->response.maybeSent = maybeSent;
    t->response.status = 0;
    t->response.body.clear();
    t->response.headers.Clear();
    Finish(std::move(t));
  }

  // Sets up the easy handle and gives it to the multi handle; no network traffic happens until
  // curl_multi_perform. Each early return ends in Fail, so the caller gets an answer for a refused
  // request too, and the Transfer's destructor frees what had been allocated.
  void Start(std::unique_ptr<Transfer> t) {
    const HttpRequest& r = t->request;
    const bool http = r.url.rfind("http://", 0) == 0 || r.url.rfind("https://", 0) == 0;
    if (!http) return Fail(std::move(t), HttpFailure::InvalidRequest, "only http and https URLs are supported", false);
    t->easy = curl_easy_init();
    if (t->easy == nullptr) return Fail(std::move(t), HttpFailure::Transfer, "could not create a transfer", false);
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The clock for both limits starts with the transfer, so time spent in delayed does not use
    // them up.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(r.timeout));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(r.connectTimeout));
    // gzip only: servers tend to compress brotli at its slowest setting, which costs more than it saves.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (r.method == HttpMethod::Post) {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
      // The explicit size lets a body contain zero bytes; without it libcurl would measure the
      // body with strlen.
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());  // the transfer owns the request: no copy
    } else {
      curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
      // Redirects are followed for GET only; a POST gets the 3xx answer itself.
      if (r.followRedirects) {
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
      }
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headerList = curl_slist_append(t->headerList, "Expect:");
    for (const auto& [name, value] : r.headers.Fields()) {
      // A field with a line break would smuggle a second header into the request.
      if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos)
        return Fail(std::move(t), HttpFailure::InvalidRequest, "header field '" + name + "' holds a line break", false);
      t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);
    // Goes into running only after libcurl has accepted it, so each entry there has a handle that
    // the multi handle knows.
    if (curl_multi_add_handle(multi, e) != CURLM_OK)
      return Fail(std::move(t), HttpFailure::Transfer, "could not start the transfer", false);
    running.emplace(e, std::move(t));
  }

  // Takes the transfer out of running and turns libcurl's result into a response. The handle stays
  // usable for curl_easy_getinfo after leaving the multi handle, because t still owns it.
  void Complete(CURL* easy, CURLcode code) {
    auto it = running.find(easy);
    if (it == running.end()) return;
    std::unique_ptr<Transfer> t = std::move(it->second);
    running.erase(it);
    curl_multi_remove_handle(multi, easy);
    // This time stays 0 until the connection is ready to carry the request, so a positive value
    // means that the server may have seen it.
    curl_off_t pretransfer = 0;
    curl_easy_getinfo(easy, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
    const bool maybeSent = pretransfer > 0;
    const std::string detail = t->errorBuffer[0] != '\0' ? std::string(t->errorBuffer) : curl_easy_strerror(code);
    // Any complete HTTP answer counts as success here, a 404 or 500 included; the caller has to
    // look at the status.
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      t->response.status = static_cast<int>(status);
      return Finish(std::move(t));
    }
    // Must come before the switch: libcurl reports just a write error, which the default case
    // would turn into Transfer. Body bytes had arrived, so the request was certainly sent.
    if (t->tooLarge) return Fail(std::move(t), HttpFailure::TooLarge, "the answer is longer than allowed", true);
    switch (code) {
      case CURLE_COULDNT_CONNECT:
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
        return Fail(std::move(t), HttpFailure::CouldNotConnect, detail, false);
      case CURLE_OPERATION_TIMEDOUT:
        // Timed out before anything went out: the server never saw the request.
        if (!maybeSent) return Fail(std::move(t), HttpFailure::CouldNotConnect, detail, false);
        return Fail(std::move(t), HttpFailure::Timeout, detail, true);
      case CURLE_URL_MALFORMAT:
      case CURLE_UNSUPPORTED_PROTOCOL:
        return Fail(std::move(t), HttpFailure::InvalidRequest, detail, false);
      default:
        return Fail(std::move(t), HttpFailure::Transfer, detail, maybeSent);
    }
  }

  // Swaps the shared lists out under the lock and works on them after releasing it, so Send and
  // Cancel hardly ever wait for the worker.
  void TakeInbox(bool& stopping) {
    std::vector<std::unique_ptr<Transfer>> fresh;
    std::vector<HttpClient::RequestId> cancelled;
    {
      std::lock_guard lock(mutex);
      fresh.swap(inbox);
      cancelled.swap(cancels);
      stopping = stop;
    }
    // New transfers join delayed before the cancels are applied, so one that was sent and
    // cancelled between two rounds is still found. An id that matches nothing has already finished
    // and is ignored.
    for (auto& t : fresh) delayed.push_back(std::move(t));
    for (HttpClient::RequestId id : cancelled) {
      std::erase_if(delayed, [&](const std::unique_ptr<Transfer>& t) { return t->id == id; });
      for (auto it = running.begin(); it != running.end(); ++it) {
        if (it->second->id != id) continue;
        // Detached first, because erasing the entry frees the easy handle. No response is
        // delivered for a cancelled transfer.
        curl_multi_remove_handle(multi, it->first);
        running.erase(it);
        break;
      }
    }
  }

  // Starts the delayed transfers that are due; returns the wait until the next one.
  int StartDue() {
    const auto now = SteadyClock::now();
    int waitMs = 1000;
    for (auto it = delayed.begin(); it != delayed.end();) {
      if ((*it)->due <= now) {
        std::unique_ptr<Transfer> t = std::move(*it);
        it = delayed.erase(it);
        Start(std::move(t));
      } else {
        // The cast drops fractions, so 1 ms is added: with 0.4 ms left the wait is 1 rather than
        // 0, which would make the loop spin until the transfer is due.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>((*it)->due - now).count() + 1;
        waitMs = std::min<int>(waitMs, static_cast<int>(left));
        ++it;
      }
    }
    return waitMs;
  }

  // One round takes new work, starts what is due, lets libcurl move data, collects finished
  // transfers and then sleeps. Stop is checked before anything is started, so a closing client
  // begins no new transfers.
  void Run() {
    bool stopping = false;
    while (true) {
      TakeInbox(stopping);
      if (stopping) return;
      int waitMs = StartDue();
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      // Complete gets the handle and the result by value, since removing the handle from the multi
      // handle invalidates the message.
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
      }
      if (!running.empty()) {
        // libcurl's own timers can be due earlier than the next delayed transfer; -1 means that it
        // has none. With 1000 ms from StartDue and 200 from libcurl, the poll waits at most 200.
        long curlWait = -1;
        curl_multi_timeout(multi, &curlWait);
        if (curlWait >= 0) waitMs = std::min<int>(waitMs, static_cast<int>(curlWait));
      }
      // Returns early on socket activity or a wake-up. A wake-up sent before the poll begins is
      // remembered, so a request queued just after TakeInbox does not wait out the timeout.
      curl_multi_poll(multi, nullptr, 0, std::max(waitMs, 0), nullptr);
    }
  }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Engine::Current().GetMainThreadQueue()) {}

CurlHttpClient::CurlHttpClient(std::shared_ptr<MainThreadQueue> queue) : worker_(std::make_unique<Worker>(std::move(queue))) {}

// Defined here because Worker is an incomplete type in the header. It blocks until the worker has
// left its loop.
CurlHttpClient::~CurlHttpClient() = default;

// The callback is registered before the transfer is queued, so the worker cannot deliver an id
// that is still unknown. The id is copied out first, because t belongs to the worker after the
// push.
HttpClient::RequestId CurlHttpClient::Send(HttpRequest request, HttpCallback done) {
  auto t = std::make_unique<Transfer>();
  t->id = worker_->delivery->Register(std::move(done));
  t->queuedAt = SteadyClock::now();
  // A negative delay counts as none.
  t->due = t->queuedAt + std::max(request.delay, std::chrono::milliseconds(0));
  t->request = std::move(request);
  const RequestId id = t->id;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->inbox.push_back(std::move(t));
  }
  worker_->Wake();
  return id;
}

// The delivery decides first; when it reports nothing to cancel, the worker is not disturbed.
void CurlHttpClient::Cancel(RequestId id) {
  if (!worker_->delivery->Cancel(id)) return;
  {
    std::lock_guard lock(worker_->mutex);
    worker_->cancels.push_back(id);
  }
  worker_->Wake();
}

std::size_t CurlHttpClient::Outstanding() const { return worker_->delivery->Outstanding(); }
std::size_t CurlHttpClient::OnTheirWay() const { return worker_->delivery->OnTheirWay(); }

}  // namespace corvanta
