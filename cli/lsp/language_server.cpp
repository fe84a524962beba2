// The protocol's methods, each a small handler over the open documents; the
// engine runs once per request on the document's text in memory.
#include "cli/lsp/language_server.h"

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string_view>

#include "cli/lsp/line_edits.h"
#include "cli/lsp/message_framing.h"
#include "cli/lsp/message_text.h"
#include "cli/lsp/server_settings.h"
#include "engine/detect_actions.h"
#include "engine/engine_state.h"
#include "engine/input_place.h"
#include "engine/text_format.h"

namespace vemo::lsp {
namespace {

using nlohmann::json;

// JSON-RPC and protocol error codes.
enum ErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
};

struct RpcError {
  int code;
  std::string message;
};

enum DiagnosticSeverity : int { kError = 1, kWarning = 2, kInformation = 3 };

enum MessageType : int { kErrorMessage = 1, kWarningMessage = 2 };

// The pipe size asked for standard output: Linux's default limit for users.
constexpr int kReplyPipeBytes = 1 << 20;

// Freed memory the server keeps for its next request rather than return.
constexpr int kKeptFreeBytes = 32 << 20;

// How long the client must be quiet after a change before its diagnostics go out.
constexpr int kDiagnosticsDelayMs = 150;

json error_reply(const json& id, int code, const std::string& message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json notification(const std::string& method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json log_message(const std::string& text, int type) {
  return notification("window/logMessage", {{"type", type}, {"message", text}});
}

json show_message(const std::string& text, int type) {
  return notification("window/showMessage", {{"type", type}, {"message", text}});
}

const json& member(const json& object, const char* name) {
  static const json kNull;
  if (!object.is_object()) return kNull;
  const auto found = object.find(name);
  return found == object.end() ? kNull : *found;
}

std::string uri_of(const json& params) {
  const json& uri = member(member(params, "textDocument"), "uri");
  if (!uri.is_string()) throw RpcError{kInvalidParams, "textDocument.uri is missing"};
  return uri.get<std::string>();
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The path of a file URI, percent escapes decoded; empty for other schemes.
std::string path_of_uri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (!uri.starts_with(kScheme)) return {};
  uri.remove_prefix(kScheme.size());
  uri = uri.substr(std::min(uri.find('/'), uri.size()));  // an authority, if any, is the local host
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    if (uri[i] == '%' && i + 2 < uri.size() && hex_value(uri[i + 1]) >= 0 && hex_value(uri[i + 2]) >= 0) {
      path.push_back(static_cast<char>(hex_value(uri[i + 1]) * 16 + hex_value(uri[i + 2])));
      i += 2;
    } else {
      path.push_back(uri[i]);
    }
  }
  return path;
}

json position_json(const Position& position) {
  return {{"line", position.line}, {"character", position.character}};
}

Position position_from(const json& value) {
  const json& line = member(value, "line");
  const json& character = member(value, "character");
  if (!line.is_number_unsigned() || !character.is_number_unsigned())
    throw RpcError{kInvalidParams, "a position needs line and character"};
  return {line.get<std::size_t>(), character.get<std::size_t>()};
}

}  // namespace

std::vector<json> LanguageServer::handle(const std::string& body) {
  std::vector<json> out;
  json message;
  try {
    message = json::parse(body);
  } catch (const json::parse_error& error) {
    out.push_back(error_reply(nullptr, kParseError, std::string("Parse error: ") + error.what()));
    return out;
  }
  const json& id = member(message, "id");
  const json& method = member(message, "method");
  if (!method.is_string()) {
    const bool reply = message.is_object() && (message.contains("result") || message.contains("error"));
    if (!reply || id.is_null()) {
      out.push_back(error_reply(id, kInvalidRequest, "a message needs a method"));
      return out;
    }
    // A reply to the server's request for the client's configuration; one to
    // any other id answers nothing the server asked.
    if (id == m_configuration_request) {
      m_configuration_request = nullptr;
      const json& result = member(message, "result");
      if (result.is_array() && !result.empty()) configure(result.front());
    }
    return out;
  }
  const std::string name = method.get<std::string>();
  const bool request = message.is_object() && message.contains("id");
  try {
    if (name == "exit") {
      m_exited = true;
      return out;
    }
    if (!m_initialized && name != "initialize") {
      if (request) throw RpcError{kServerNotInitialized, "the server is not initialized"};
      return out;
    }
    if (m_shutdown && request) throw RpcError{kInvalidRequest, "the server is shutting down"};
    json result = dispatch(name, member(message, "params"), out);
    if (request) out.insert(out.begin(), json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  } catch (const RpcError& error) {
    if (request) out.insert(out.begin(), error_reply(id, error.code, error.message));
  } catch (const json::exception& error) {
    if (request) out.insert(out.begin(), error_reply(id, kInvalidParams, error.what()));
  }
  return out;
}

json LanguageServer::dispatch(const std::string& method, const json& params, std::vector<json>& out) {
  if (method == "initialize") {
    if (m_initialized) throw RpcError{kInvalidRequest, "initialize came twice"};
    return initialize(params);
  }
  if (method == "initialized") {
    if (m_asks_configuration) {
      m_configuration_request = m_next_request++;
      out.push_back({{"jsonrpc", "2.0"},
                     {"id", m_configuration_request},
                     {"method", "workspace/configuration"},
                     {"params", {{"items", json::array({{{"section", "vemo"}}})}}}});
    }
    return nullptr;
  }
  if (method == "shutdown") {
    m_shutdown = true;
    return nullptr;
  }
  if (method == "textDocument/didOpen") {
    open_document(params);
    return nullptr;
  }
  if (method == "textDocument/didChange") {
    change_document(params);
    return nullptr;
  }
  if (method == "textDocument/didClose") {
    const std::string uri = uri_of(params);
    if (const auto closed = m_documents.find(uri); closed != m_documents.end()) {
      m_project.forget(closed->second.path);
      m_documents.erase(closed);
    }
    m_pending.erase(uri);
    out.push_back(diagnostics_message(uri, {}));
    return nullptr;
  }
  if (method == "textDocument/formatting") return format_document(params, false, out);
  if (method == "textDocument/rangeFormatting") return format_document(params, true, out);
  if (method == "workspace/didChangeConfiguration") {
    configure(member(params, "settings"));
    return nullptr;
  }
  throw RpcError{kMethodNotFound, "no method " + method};
}

json LanguageServer::initialize(const json& params) {
  const json& encodings = member(member(member(params, "capabilities"), "general"), "positionEncodings");
  if (encodings.is_array()) {
    for (const json& encoding : encodings) {
      if (encoding == "utf-8") m_encoding = PositionEncoding::kUtf8;
    }
  }
  const json& configuration = member(member(member(params, "capabilities"), "workspace"), "configuration");
  m_asks_configuration = configuration.is_boolean() && configuration.get<bool>();
  const json& settings = vemo_section(member(params, "initializationOptions"));
  if (settings.is_object()) m_initial_settings = settings;
  m_initialized = true;
  return {{"capabilities",
           {{"positionEncoding", m_encoding == PositionEncoding::kUtf8 ? "utf-8" : "utf-16"},
            {"textDocumentSync", {{"openClose", true}, {"change", 1}}},
            {"documentFormattingProvider", true},
            {"documentRangeFormattingProvider", true}}},
          {"serverInfo", {{"name", "vemo-format"}}}};
}

void LanguageServer::open_document(const json& params) {
  const std::string uri = uri_of(params);
  const json& text = member(member(params, "textDocument"), "text");
  if (!text.is_string()) throw RpcError{kInvalidParams, "textDocument.text is missing"};
  m_documents[uri] = Document{text.get<std::string>(), path_of_uri(uri)};
  m_pending.insert(uri);
}

void LanguageServer::change_document(const json& params) {
  const std::string uri = uri_of(params);
  const auto document = m_documents.find(uri);
  if (document == m_documents.end()) throw RpcError{kInvalidParams, "the document is not open"};
  const json& changes = member(params, "contentChanges");
  if (!changes.is_array()) throw RpcError{kInvalidParams, "contentChanges is missing"};
  // Full-text synchronisation: the last change holds the whole text.
  for (const json& change : changes) {
    const json& text = member(change, "text");
    if (text.is_string()) document->second.text = text.get<std::string>();
  }
  m_pending.insert(uri);
}

void LanguageServer::configure(const json& settings) {
  // The client's whole configuration each time; a client without one of ours
  // sends null or an empty object, which leaves the initialization options.
  const json& section = vemo_section(settings);
  m_configuration = section.is_object() ? section : json::object();
  for (const auto& [uri, document] : m_documents) m_pending.insert(uri);
}

FormatOptions LanguageServer::client_options(FormatOptions project, std::vector<json>& out) {
  std::string problems;
  const FormatOptions options = options_from_settings(
      m_configuration, options_from_settings(m_initial_settings, project, problems), problems);
  if (!problems.empty() && problems != m_reported_problems) out.push_back(log_message(problems, kWarningMessage));
  m_reported_problems = problems;
  return options;
}

LanguageServer::Formatting LanguageServer::run_engine(
    const Document& document, std::optional<std::pair<std::size_t, std::size_t>> lines,
    std::vector<json>& out) {
  Formatting formatting;
  DocumentSettings project = m_project.at(document.path);
  for (const std::string& news : project.news) {
    out.push_back(news == project.error ? show_message(news, kErrorMessage) : log_message(news, kWarningMessage));
  }
  if (!project.error.empty()) {
    // Formatting with defaults instead would lay the file out against its
    // project's rules: nothing runs until the file can be read.
    formatting.settings_error = project.error;
    formatting.diagnostics.push_back({{"range", {{"start", position_json({})}, {"end", position_json({})}}},
                                      {"severity", kError},
                                      {"source", "vemo"},
                                      {"message", project.error}});
    return formatting;
  }
  auto engine = std::make_unique<Engine>();
  engine->format_options = client_options(project.options, out);
  engine->source_name = document.path;
  struct Notice {
    std::string text;
    std::size_t offset;
  };
  std::vector<Notice> notices;
  engine->status_sink = [&notices, &engine](std::string_view text) {
    notices.push_back({std::string(without_line_feed(text)), engine->notice_offset});
  };
  if (lines) {
    formatting.result = format_text_span(*engine, document.text,
                                         lines_span(document.text, lines->first, lines->second),
                                         formatting.text);
    return formatting;  // the document's own diagnostics come from a run over all of it
  }
  formatting.result = format_text(*engine, document.text, formatting.text);
  if (std::all_of(notices.begin(), notices.end(), [](const Notice& notice) { return is_classification_notice(notice.text); }))
    return formatting;
  const LineIndex index(document.text);
  InputPlaces places(document.text);
  for (const Notice& notice : notices) {
    if (is_classification_notice(notice.text)) continue;
    // A notice about a token covers the token; one about a statement, the rest
    // of the statement's first line; one without a place, the text's start.
    Position start, end;
    if (notice.offset != kNoInputOffset) {
      const InputPlace place = places.at(notice.offset);
      const std::string_view line = index.line_text(std::min(place.line, index.line_count() - 1));
      const std::size_t column = std::min(place.column, line.size());
      constexpr std::string_view kNearToken = "near token ";
      const std::size_t near = notice.text.find(kNearToken);
      const std::size_t length = near == std::string::npos ? line.size() - column
                                                           : notice.text.size() - near - kNearToken.size();
      start = {place.line, code_units(line.substr(0, column), m_encoding)};
      end = {place.line, code_units(line.substr(0, std::min(line.size(), column + length)), m_encoding)};
    }
    formatting.diagnostics.push_back(
        {{"range", {{"start", position_json(start)}, {"end", position_json(end)}}},
         {"severity", notice.text == "No SQL statements found" ? kInformation : kWarning},
         {"source", "vemo"},
         {"message", notice.text}});
  }
  return formatting;
}

json LanguageServer::format_document(const json& params, bool range, std::vector<json>& out) {
  const std::string uri = uri_of(params);
  const auto found = m_documents.find(uri);
  if (found == m_documents.end()) throw RpcError{kInvalidParams, "the document is not open"};
  const Document& document = found->second;
  if (document.text.size() > kEditBufferLimit)
    throw RpcError{kRequestFailed, "the document is larger than the editor's limit of 32 MiB"};
  std::optional<std::pair<std::size_t, std::size_t>> lines;
  if (range) {
    const json& span = member(params, "range");
    const Position start = position_from(member(span, "start"));
    Position end = position_from(member(span, "end"));
    // A range that ends at a line's start ends with the line before it.
    if (end.character == 0 && end.line > start.line) --end.line;
    lines = std::make_pair(start.line, std::max(start.line, end.line));
  }
  const Formatting formatting = run_engine(document, lines, out);
  m_pending.insert(uri);
  if (!formatting.settings_error.empty()) throw RpcError{kRequestFailed, formatting.settings_error};
  if (formatting.result == FormatResult::kNoSqlFound) return json::array();
  if (formatting.result != FormatResult::kOk) {
    std::string reason = "formatting failed";
    for (const json& diagnostic : formatting.diagnostics) reason = diagnostic["message"].get<std::string>();
    throw RpcError{kRequestFailed, reason};
  }
  const LineIndex index(document.text);
  json edits = json::array();
  for (LineEdit& edit : line_edits(document.text, formatting.text)) {
    // A line past the text's last line break is the text's end.
    const auto place = [&](std::size_t line) {
      return line < index.line_count() ? Position{line, 0}
                                       : index.position_of(document.text.size(), m_encoding);
    };
    edits.push_back({{"range",
                      {{"start", position_json(place(edit.first_line))},
                       {"end", position_json(place(edit.first_line + edit.removed_lines))}}},
                     {"newText", std::move(edit.text)}});
  }
  return edits;
}

json LanguageServer::diagnostics_message(const std::string& uri, const std::vector<json>& list) const {
  return notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", list}});
}

std::vector<json> LanguageServer::publish_pending() {
  std::vector<json> out;
  for (const std::string& uri : m_pending) {
    const auto document = m_documents.find(uri);
    if (document == m_documents.end()) continue;
    if (document->second.text.size() > kEditBufferLimit) continue;
    std::vector<json> diagnostics = run_engine(document->second, std::nullopt, out).diagnostics;
    out.push_back(diagnostics_message(uri, diagnostics));
  }
  m_pending.clear();
  return out;
}

int run_language_server(int in, FILE* out, const cli::Arguments& arguments, const FormatOptions& starting) {
  // A reply carries a whole document; through a pipe of the default 64 KiB
  // it goes over in many turns of writer and reader. A larger pipe where the
  // system allows it (a file or a terminal refuses, which is no matter).
  fcntl(fileno(out), F_SETPIPE_SZ, kReplyPipeBytes);
  // Each request of a large document takes several blocks of its size and
  // frees them; kept for the next request (up to a limit) they are not handed
  // back and faulted in anew every time, which cost as much as a tenth of it.
  mallopt(M_MMAP_THRESHOLD, kKeptFreeBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  InputReader reader(in);
  LanguageServer server(arguments, starting);
  std::string body;
  const auto send = [out](const std::vector<json>& messages) {
    for (const json& message : messages) {
      write_frame(out, message_text(message));
    }
  };
  for (;;) {
    // Diagnostics wait until the client has been quiet for a moment.
    if (server.has_pending() && !reader.wait(kDiagnosticsDelayMs)) {
      send(server.publish_pending());
      continue;
    }
    const FrameStatus status = read_frame(reader, body);
    if (status == FrameStatus::kEnd) return server.exit_status() == 0 && server.exited() ? 0 : 1;
    if (status == FrameStatus::kBadHeader) {
      send({error_reply(nullptr, kParseError, "a message header without a valid Content-Length")});
      continue;
    }
    if (status == FrameStatus::kTooLarge) {
      send({error_reply(nullptr, kRequestFailed, "the message is too large")});
      continue;
    }
    send(server.handle(body));
    if (server.exited()) return server.exit_status();
  }
}

}  // namespace vemo::lsp
