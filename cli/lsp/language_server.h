// The language server of vemo-format: the documents a client opened, their
// formatting (whole or a range of lines) as text edits, and the engine's
// notices as diagnostics. Messages in, messages out; the transport is apart.
#pragma once

#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/arguments.h"
#include "cli/lsp/document_settings.h"
#include "cli/lsp/text_positions.h"
#include "engine/format_engine.h"
#include "platform/base/edit_buffer_limit.h"

namespace vemo::lsp {

class LanguageServer {
 public:
  // arguments: the server's command line, whose project settings each
  // document with a file gets, as vemo-format gives them to that file, under
  // the client's settings; starting: what they apply over (the defaults, or
  // the options of --profile).
  explicit LanguageServer(cli::Arguments arguments = {}, const FormatOptions& starting = {})
      : m_project(std::move(arguments), starting) {}

  // Handles one message body; returns the messages to send, in order.
  std::vector<nlohmann::json> handle(const std::string& body);

  // Diagnostics of the documents changed since they were last published.
  std::vector<nlohmann::json> publish_pending();
  bool has_pending() const { return !m_pending.empty(); }

  // After "exit": the process ends with exit_status() (0 after "shutdown").
  bool exited() const { return m_exited; }
  int exit_status() const { return m_shutdown ? 0 : 1; }

 private:
  struct Document {
    std::string text;
    std::string path;  // the file's path, when the URI is a file URI
  };
  struct Formatting {
    FormatResult result = FormatResult::kOk;
    std::string settings_error;  // a settings file that cannot be read: no run
    std::string text;
    std::vector<nlohmann::json> diagnostics;
  };

  nlohmann::json dispatch(const std::string& method, const nlohmann::json& params,
                          std::vector<nlohmann::json>& out);
  nlohmann::json initialize(const nlohmann::json& params);
  void open_document(const nlohmann::json& params);
  void change_document(const nlohmann::json& params);
  nlohmann::json format_document(const nlohmann::json& params, bool range,
                                 std::vector<nlohmann::json>& out);
  Formatting run_engine(const Document& document, std::optional<std::pair<std::size_t, std::size_t>> lines,
                        std::vector<nlohmann::json>& out);
  nlohmann::json diagnostics_message(const std::string& uri, const std::vector<nlohmann::json>& list) const;
  void configure(const nlohmann::json& settings);
  FormatOptions client_options(FormatOptions project, std::vector<nlohmann::json>& out);

  DocumentSettingsCache m_project;
  std::map<std::string, Document> m_documents;
  std::set<std::string> m_pending;  // URIs whose diagnostics are due
  // The settings: the initialization options, and the client's configuration
  // (workspace/configuration, didChangeConfiguration) over them.
  nlohmann::json m_initial_settings = nlohmann::json::object();
  nlohmann::json m_configuration = nlohmann::json::object();
  std::string m_reported_problems;  // the settings' problems last shown
  PositionEncoding m_encoding = PositionEncoding::kUtf16;
  bool m_initialized = false;
  bool m_shutdown = false;
  bool m_asks_configuration = false;
  bool m_exited = false;
  long long m_next_request = 1;
  nlohmann::json m_configuration_request;  // the id of the request for it still unanswered
};

// Serves the protocol on in (a descriptor) and out until "exit" or the end of
// the input, with the settings LanguageServer takes; returns the process's
// exit status.
int run_language_server(int in, FILE* out, const cli::Arguments& arguments = {},
                        const FormatOptions& starting = {});

}  // namespace vemo::lsp
