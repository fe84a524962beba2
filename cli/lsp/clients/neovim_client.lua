-- Drives Neovim's own language client (the 0.7 API: start_client,
-- buf_attach_client, formatting_sync, range_formatting) against
-- vemo-format --lsp: formats a whole SQL buffer with a setting from
-- init_options, one below a project's .vemo.ini, a range inside a C function
-- with embedded SQL, and reads the unbalanced-parenthesis diagnostic with its
-- line and UTF-16 column.
-- editor_clients_test.sh makes the fixtures and runs it headless:
--   nvim --headless --clean -c "luafile neovim_client.lua"
-- with VEMO_FORMAT and FIXTURES (the fixture folder) in the environment.
local fixtures = os.getenv('FIXTURES')
local failures = {}
local function check(condition, what)
  if not condition then table.insert(failures, what) end
end

local function read_file(name)
  local file = assert(io.open(fixtures .. '/' .. name, 'rb'))
  local content = file:read('*a')
  file:close()
  return content
end

-- The buffer's bytes as :write would store them.
local function buffer_text(buffer)
  local text = table.concat(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), '\n')
  if vim.api.nvim_buf_get_option(buffer, 'eol') then text = text .. '\n' end
  return text
end

-- The diagnostics as the server sent them, before the client turns their
-- UTF-16 columns into byte columns.
local sent_diagnostics = {}
local publish = vim.lsp.handlers['textDocument/publishDiagnostics']
vim.lsp.handlers['textDocument/publishDiagnostics'] = function(error, result, context, config)
  sent_diagnostics[vim.uri_to_fname(result.uri)] = result.diagnostics
  return publish(error, result, context, config)
end

local function start(name)
  vim.cmd('edit ' .. vim.fn.fnameescape(fixtures .. '/' .. name))
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    cmd = { os.getenv('VEMO_FORMAT'), '--lsp' },
    root_dir = fixtures,
    init_options = { ['keyword-case'] = 'lower' },
  })
  check(client ~= nil, 'the server did not start')
  vim.lsp.buf_attach_client(buffer, client)
  check(vim.wait(5000, function()
    local c = vim.lsp.get_client_by_id(client)
    return c ~= nil and c.initialized
  end), 'the server did not initialize')
  return buffer
end

local function run()
  -- Whole buffer, with the keyword case the client's settings give.
  local sql = start('whole.sql')
  vim.lsp.buf.formatting_sync(nil, 5000)
  check(buffer_text(sql) == read_file('whole.expected'),
    'the formatted buffer differs from vemo-format\'s output:\n' .. buffer_text(sql))

  -- A file below a project's settings file: its settings, then the client's.
  local report = start('project/src/reports/report.sql')
  vim.lsp.buf.formatting_sync(nil, 5000)
  check(buffer_text(report) == read_file('report.expected'),
    'the project\'s file differs from vemo-format\'s output:\n' .. buffer_text(report))

  -- A range inside a C function: the selection's middle on line 3 (1-based)
  -- widens to the whole line; the statement in the next function stays.
  local pc = start('embedded.pc')
  vim.lsp.buf.range_formatting({}, { 3, 14 }, { 3, 20 })
  check(vim.wait(5000, function() return buffer_text(pc) == read_file('embedded.expected') end),
    'the range was not formatted as expected:\n' .. buffer_text(pc))

  -- The diagnostic of a statement whose parentheses do not balance, after a
  -- comment whose characters take more UTF-16 code units than characters.
  local bad = start('unbalanced.sql')
  local found = nil
  vim.wait(5000, function()
    for _, diagnostic in ipairs(vim.diagnostic.get(bad)) do
      if diagnostic.message == 'Unbalanced parenthesis' then found = diagnostic end
    end
    return found ~= nil
  end)
  check(found ~= nil, 'no "Unbalanced parenthesis" diagnostic')
  if found then
    local sent = nil
    for _, diagnostic in ipairs(sent_diagnostics[vim.api.nvim_buf_get_name(bad)] or {}) do
      if diagnostic.message == found.message then sent = diagnostic.range.start end
    end
    check(found.lnum == tonumber(os.getenv('BAD_LINE')), 'the diagnostic is on line ' .. found.lnum)
    check(sent ~= nil and sent.character == tonumber(os.getenv('BAD_UTF16_COLUMN')),
      'the diagnostic starts at UTF-16 column ' .. tostring(sent and sent.character))
    check(found.col == tonumber(os.getenv('BAD_BYTE_COLUMN')), 'the diagnostic starts at byte ' .. found.col)
    check(found.severity == vim.diagnostic.severity.WARN, 'the diagnostic is no warning')
  end
end

-- A script error is a failure too, never a client left waiting.
local ran, error = pcall(run)
check(ran, 'the script failed: ' .. tostring(error))
vim.lsp.stop_client(vim.lsp.get_active_clients())
if #failures > 0 then
  io.stderr:write('FAIL: ' .. table.concat(failures, '\nFAIL: ') .. '\n')
  vim.cmd('cquit 1')
end
io.stdout:write('neovim ' .. tostring(vim.version().major) .. '.' .. tostring(vim.version().minor) ..
  '.' .. tostring(vim.version().patch) .. ': ok\n')
vim.cmd('qall!')
