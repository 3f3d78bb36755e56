/*
 * Checks a line's size and nesting, parses it, searches the registries in order and runs the
 * handler found. Both outcomes share a reply head that echoes the command name and message id,
 * followed by either data or an error. Exceptions from parsing or from the handler end in Handle
 * as error replies.
 */
#include "driver/DriverDispatcher.h"

#include <algorithm>
#include <exception>

namespace corvanta {

namespace {

// A missing or wrongly typed name or id becomes null, so this accepts any JSON value, including
// null or a failed parse.
DriverJson ReplyHead(const DriverJson& request) {
  DriverJson reply = DriverJson::object();
  const bool isObject = request.is_object();
  auto name = isObject ? request.find("commandName") : request.end();
  reply["commandName"] = (isObject && name != request.end() && name->is_string()) ? *name : DriverJson(nullptr);
  auto id = isObject ? request.find("messageId") : request.end();
  reply["messageId"] =
      (isObject && id != request.end() && (id->is_string() || id->is_number())) ? *id : DriverJson(nullptr);
  return reply;
}

// Depth of the deepest array or object, counted without parsing; stops counting past `limit`.
int NestingDepth(std::string_view line, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : line) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // and brackets inside texts are not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // An unmatched closer is ignored, so "]][" still counts one level; the parser rejects such a
      // line later.
      --depth;
    }
  }
  return deepest;
}

}  // namespace

std::optional<std::string> DriverDispatcher::CheckLimits(std::string_view line) {
  if (line.size() > MaxLineBytes) {
    return "the line is longer than the limit of " + std::to_string(MaxLineBytes) + " bytes";
  }
  if (NestingDepth(line, MaxNestingDepth) > MaxNestingDepth) {
    return "the line nests arrays or objects deeper than the limit of " + std::to_string(MaxNestingDepth) + " levels";
  }
  return std::nullopt;
}

DriverRequest DriverDispatcher::ParseLine(std::string_view line) {
  // Repeated here because ParseLine can also be called without going through Handle.
  if (std::optional<std::string> limit = CheckLimits(line)) throw DriverError(DriverErrorType::invalidCommand, *limit);
  // With exceptions off, bad JSON comes back as a discarded value, checked next.
  DriverJson body = DriverJson::parse(line, nullptr, false);
  if (body.is_discarded()) throw DriverError(DriverErrorType::invalidCommand, "the line is not JSON");
  if (!body.is_object()) throw DriverError(DriverErrorType::invalidCommand, "a request is a JSON object");
  DriverRequest request(std::move(body));
  // Called only for its throw when the name is missing.
  request.RequireString("commandName");
  if (request.Has("messageId")) {
    const auto& id = request.Body().at("messageId");
    if (!id.is_string() && !id.is_number() && !id.is_null()) {
      DriverRequest::Fail("messageId", "must be a string or a number");
    }
  }
  return request;
}

DriverJson DriverDispatcher::ErrorReply(const DriverJson& request, DriverErrorType type, const std::string& message) {
  DriverJson reply = ReplyHead(request);
  reply["error"] = {{"type", std::string(DriverErrorTypeName(type))}, {"message", message}};
  return reply;
}

std::string DriverDispatcher::ToLine(const DriverJson& reply) {
  // Texts from the game are not always valid UTF-8; the reply line must still be one JSON line.
  return reply.dump(-1, ' ', false, DriverJson::error_handler_t::replace);
}

DriverJson DriverDispatcher::Handle(std::string_view line) const {
  // Never parsed at all, so the error reply cannot echo the request's name or id.
  if (std::optional<std::string> limit = CheckLimits(line)) {
    return ErrorReply(nullptr, DriverErrorType::invalidCommand, *limit);
  }
  DriverJson raw;
  try {
    DriverRequest request = ParseLine(line);
    raw = request.Body();
    const std::string name = request.CommandName();
    const DriverCommandRegistry::Handler* handler = nullptr;
    for (const DriverCommandRegistry* registry : registries_) {
      // Null registries are skipped, and the search stops at the first handler.
      if (registry != nullptr && (handler = registry->Find(name)) != nullptr) break;
    }
    if (handler == nullptr) {
      throw DriverError(DriverErrorType::invalidCommand, "unknown command \"" + name + "\"");
    }
    DriverJson data = (*handler)(request);
    DriverJson reply = ReplyHead(raw);
    reply["data"] = std::move(data);
    return reply;
  } catch (const DriverError& e) {
    // Still null when ParseLine threw, so the line is parsed again to recover whatever name and id
    // it has for the reply.
    if (raw.is_null()) raw = DriverJson::parse(line, nullptr, false);
    return ErrorReply(raw, e.Type(), e.what());
  } catch (const std::exception& e) {
    return ErrorReply(raw, DriverErrorType::couldNotPerformOperation, e.what());
  } catch (...) {
    return ErrorReply(raw, DriverErrorType::couldNotPerformOperation, "the command failed");
  }
}

}  // namespace corvanta
