-- Drives Neovim's own language client (the 0.7 API) against vemo-format --lsp:
-- formats a whole SQL buffer, a range inside a C function with embedded SQL,
-- and reads the unbalanced-parenthesis diagnostic. Run headless:
--   nvim --headless --clean -u NONE -l? (0.7 has no -l): nvim --headless --clean
--     -c "luafile neovim_client.lua" with VEMO_FORMAT, SQL_FILE, PC_FILE,
--     BAD_FILE and EXPECTED_FILE in the environment.
local failures = {}
local function check(condition, what)
  if not condition then table.insert(failures, what) end
end

local function start(path)
  vim.cmd('edit ' .. vim.fn.fnameescape(path))
  local buffer = vim.api.nvim_get_current_buf()
  local client = vim.lsp.start_client({
    cmd = { os.getenv('VEMO_FORMAT'), '--lsp' },
    root_dir = vim.fn.fnamemodify(path, ':h'),
    init_options = { ['keyword-case'] = 'upper' },
  })
  check(client ~= nil, 'the server did not start')
  vim.lsp.buf_attach_client(buffer, client)
  check(vim.wait(5000, function()
    local c = vim.lsp.get_client_by_id(client)
    return c ~= nil and c.initialized
  end), 'the server did not initialize')
  return buffer, client
end

local function lines_of(path)
  local lines = {}
  for line in io.lines(path) do table.insert(lines, line) end
  return lines
end

-- Whole buffer.
local buffer, client = start(os.getenv('SQL_FILE'))
vim.lsp.buf.formatting_sync(nil, 5000)
local expected = lines_of(os.getenv('EXPECTED_FILE'))
check(vim.deep_equal(vim.api.nvim_buf_get_lines(buffer, 0, -1, false), expected),
  'the formatted buffer differs from vemo-format\'s output')

-- A range inside a C function: line 3 (1-based) holds the statement.
local pc = start(os.getenv('PC_FILE'))
local before = vim.api.nvim_buf_get_lines(pc, 0, -1, false)
vim.lsp.buf.range_formatting({}, { 3, 0 }, { 3, 0 })
check(vim.wait(5000, function()
  return vim.api.nvim_buf_get_lines(pc, 2, 3, false)[1] ~= before[3]
end), 'range formatting changed nothing')
local after = vim.api.nvim_buf_get_lines(pc, 0, -1, false)
check(after[1] == before[1] and after[2] == before[2], 'lines before the range changed')
check(after[3]:match('^    EXEC SQL SELECT') ~= nil, 'the statement was not formatted in place: ' .. tostring(after[3]))
check(after[#after] == before[#before] and after[#after - 1] == before[#before - 1],
  'lines after the range changed')

-- The diagnostic of a statement whose parentheses do not balance.
local bad = start(os.getenv('BAD_FILE'))
local found = nil
vim.wait(5000, function()
  for _, diagnostic in ipairs(vim.diagnostic.get(bad)) do
    if diagnostic.message == 'Unbalanced parenthesis' then found = diagnostic end
  end
  return found ~= nil
end)
check(found ~= nil, 'no "Unbalanced parenthesis" diagnostic')
if found then
  check(found.lnum == tonumber(os.getenv('BAD_LINE')), 'the diagnostic is on line ' .. found.lnum)
  check(found.severity == vim.diagnostic.severity.WARN, 'the diagnostic is no warning')
end

vim.lsp.stop_client(vim.lsp.get_active_clients())
if #failures > 0 then
  io.stderr:write('FAIL: ' .. table.concat(failures, '\nFAIL: ') .. '\n')
  vim.cmd('cquit 1')
end
io.stdout:write('neovim: ok\n')
vim.cmd('qall!')
