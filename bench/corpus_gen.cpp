// Writes a deterministic corpus for the benchmark: pure SQL scripts, C sources
// with embedded EXEC SQL statements, or scripts that mix in the constructs the
// scanner reads specially (dollar quotes, operator runs, nested comments,
// prefixed and escaped strings, casts, given-back aliases), of about the size
// asked for.
//
//   vemo_corpus_gen sql|embedded|varied MEGABYTES [SEED] > FILE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// splitmix64: the same seed gives the same corpus on every machine.
class Random {
 public:
  // Any seed will do, zero included, because next() adds its constant before it mixes.
  explicit Random(uint64_t seed) : state_(seed) {}
  // The state moves by a fixed step and only the copy z is mixed, so the result never feeds back
  // into the sequence. The arithmetic is unsigned and wraps at 64 bits, which the generator relies
  // on.
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Gives 0 to n - 1; n must not be zero, since it is the divisor.
  std::size_t below(std::size_t n) { return next() % n; }
  // N comes from the array's type, so a new table entry takes part at once. It also changes what a
  // given seed produces.
  template <std::size_t N>
  std::string_view pick(const std::string_view (&items)[N]) {
    return items[below(N)];
  }

 private:
  uint64_t state_;
};

constexpr std::string_view kTables[] = {
    "orders",    "order_lines", "customers", "products",  "suppliers",   "invoices", "payments",
    "shipments", "warehouses",  "stock",     "employees", "departments", "regions",  "price_lists"};
constexpr std::string_view kColumns[] = {
    "id",          "customer_id", "product_id",   "order_id",     "name",
    "status",      "amount",      "quantity",     "unit_price",   "created_at",
    "updated_at",  "region_id",   "dept_id",      "due_date",     "total",
    "description", "country",     "credit_limit", "warehouse_id", "supplier_id"};
constexpr std::string_view kAliases[] = {"a", "b", "c", "o", "l", "p", "s", "x"};
constexpr std::string_view kLiterals[] = {
    "'OPEN'",       "'SHIPPED'", "0", "100", "'NL'", "1.05", "date '2024-01-01'",
    "current_date", "'N'",       "12"};
// Each entry is one line of the varied corpus with its own ";". The backslashes are doubled for
// C++ only: '\\' is written as a quote, one backslash and a quote.
constexpr std::string_view kVaried[] = {
    "select $$ a  b $$, $q$it's$q$, $1, $tmp from t where d @> '{1}' and j->>'k' = x::text;",
    "do $body$ begin perform f(a => 1, b := 2); end $body$;",
    "select a /* outer /* inner */ still */ from t where b <@ c or d && e;",
    "select E'it\\'s', B'101', X'1F', N'n', U&'d\\0061', 'C:\\', 'it''s', \"q\"\"x\" from u;",
    "select 0x1F, 0o17, 0b101, 1_000_000, 1.5e3, .5, 1e from t where a=-1 and b<>-1 and c||/d > 0;",
    "select café, 名前 from données where ärger ~* 'x' and y !~ 'z' and p <-> q < 5;",
    "select x from emp, dept d, y where exists (select distinct a, b from w) order by x;",
    "delete from, x from t; select a from t group by a, b having count(*) >= 2;",
    "select a, /* c */ b -- line\n from t where x in (1, 2, 3) and y between 1 and 2;",
    "update t set a = a || 'x', b = b << 2, c = c #> '{a}', d = d #>> '{b}' where e ?| f;",
    "create function f(int) returns int as $f$ select $1 + 1 $f$ language sql;",
    "select '\\', 'a\\' || b, \"a\\\" c\" from t;"};
constexpr std::string_view kCompare[] = {"=", "<>", ">", "<", ">=", "<="};
constexpr std::string_view kAggregates[] = {"sum", "count", "max", "min", "avg"};
// Each comment carries its own line feed, without which a "--" comment would swallow the statement
// appended after it.
constexpr std::string_view kComments[] = {
    "-- nightly clean-up of closed orders\n", "-- figures for the monthly report\n",
    "/* keep in step with the invoice run */\n", "-- checked by finance, see ticket 4711\n"};

// Its methods append to one buffer and draw from one generator, so the order of the draws is part
// of the output: one draw more or less changes everything after it for the same seed.
class Writer {
 public:
  explicit Writer(uint64_t seed) : random_(seed) {}

  std::string& text() { return text_; }
  Random& random() { return random_; }

  void column() {
    text_ += random_.pick(kAliases);
    text_ += '.';
    text_ += random_.pick(kColumns);
  }

  // Calls itself through select() and where(), and depth bounds that: a statement's condition at
  // depth 0 may hold a sub-query at depth 1, and that one another at depth 2, where no more are
  // opened. At depth 2 the test stops before its random draw.
  void condition(int depth) {
    column();
    text_ += ' ';
    if (depth < 2 && random_.below(6) == 0) {
      text_ += "in (";
      select(depth + 1, false, 1);
      text_ += ')';
      return;
    }
    text_ += random_.pick(kCompare);
    text_ += ' ';
    if (random_.below(2) == 0) {
      column();
    } else {
      text_ += random_.pick(kLiterals);
    }
  }

  void where(int depth) {
    text_ += " where ";
    const std::size_t count = 1 + random_.below(4);
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) text_ += random_.below(4) == 0 ? " or " : " and ";
      condition(depth);
    }
  }

  // A query with up to max_items items (an IN sub-query yields one column).
  void select(int depth, bool grouped, std::size_t max_items = 6) {
    text_ += "select ";
    // With max_items 1, below(1) is 0 and the query has exactly one item.
    const std::size_t items = 1 + random_.below(max_items);
    for (std::size_t i = 0; i < items; ++i) {
      if (i > 0) text_ += ", ";
      // Only the last item of a grouped query is an aggregate. Its index makes the alias: three
      // items end in "as total_2".
      if (grouped && i + 1 == items) {
        text_ += random_.pick(kAggregates);
        text_ += '(';
        column();
        text_ += ") as total_";
        text_ += std::to_string(i);
      } else {
        column();
      }
    }
    text_ += " from ";
    text_ += random_.pick(kTables);
    text_ += ' ';
    text_ += random_.pick(kAliases);
    // The number of joins, 0 to 2, is drawn once, when the loop starts.
    for (std::size_t joins = random_.below(3); joins > 0; --joins) {
      text_ += random_.below(3) == 0 ? " left outer join " : " join ";
      text_ += random_.pick(kTables);
      text_ += ' ';
      text_ += random_.pick(kAliases);
      text_ += " on ";
      // Depth 2 keeps sub-queries out of the ON condition.
      condition(2);
    }
    where(depth);
    if (grouped) {
      text_ += " group by ";
      column();
      if (random_.below(2) == 0) {
        text_ += " having count(*) > ";
        text_ += std::to_string(1 + random_.below(9));
      }
    }
  }

  // One statement of a script, ended by ";" (no line break).
  void statement() {
    // Cases 0 to 3 come up once in eight draws each; the other four values share the default, so
    // half of the statements are plain queries.
    switch (random_.below(8)) {
      case 0:
        text_ += "update ";
        text_ += random_.pick(kTables);
        text_ += " set ";
        text_ += random_.pick(kColumns);
        text_ += " = ";
        text_ += random_.pick(kLiterals);
        where(0);
        break;
      case 1:
        text_ += "insert into ";
        text_ += random_.pick(kTables);
        text_ += " (";
        text_ += random_.pick(kColumns);
        text_ += ", ";
        text_ += random_.pick(kColumns);
        text_ += ") values (";
        text_ += random_.pick(kLiterals);
        text_ += ", ";
        text_ += random_.pick(kLiterals);
        text_ += ')';
        break;
      case 2:
        text_ += "delete from ";
        text_ += random_.pick(kTables);
        where(0);
        break;
      case 3:
        select(0, false);
        text_ += " union ";
        // Starting at depth 1 leaves the second half of the union one level of sub-queries instead
        // of two.
        select(1, false);
        break;
      default:
        select(0, random_.below(2) == 0);
        if (random_.below(2) == 0) {
          text_ += " order by ";
          column();
        }
        break;
    }
    text_ += ';';
  }

  void varied_part() {
    if (random_.below(2) == 0) {
      text_ += random_.pick(kVaried);
    } else {
      statement();
    }
    text_ += random_.below(3) == 0 ? "\n" : "\n\n";
  }

  void script_part() {
    if (random_.below(5) == 0) text_ += random_.pick(kComments);
    statement();
    text_ += "\n\n";
  }

  // A C function whose body mixes host statements with EXEC SQL.
  void host_function(std::size_t number) {
    // The caller's running number keeps the function names distinct within one source.
    text_ += "static int step_" + std::to_string(number) + "(int id, double amount)\n{\n";
    text_ += "    int rows = 0;\n";
    for (std::size_t n = 1 + random_.below(4); n > 0; --n) {
      text_ += "    if (amount > " + std::to_string(random_.below(1000)) + ".0) {\n";
      text_ += "        EXEC SQL ";
      // The statement brings the ";" that ends the EXEC SQL, so only the line break follows.
      statement();
      text_ += "\n        rows += sqlca.sqlerrd[2];\n    }\n";
    }
    text_ += "    if (sqlca.sqlcode != 0) {\n";
    // The text is appended, not formatted, so its % signs go out as they stand, and "\\n" becomes
    // the two characters of a C escape.
    text_ += "        fprintf(stderr, \"step failed for %d: %ld\\n\", id, (long)sqlca.sqlcode);\n";
    text_ += "        return -1;\n    }\n    return rows;\n}\n\n";
  }

 private:
  Random random_;
  std::string text_;
};

int usage() {
  fprintf(stderr, "usage: vemo_corpus_gen sql|embedded|varied MEGABYTES [SEED] > FILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) return usage();
  const std::string_view kind = argv[1];
  if (kind != "sql" && kind != "embedded" && kind != "varied") return usage();
  // Text that is no number gives 0 here and ends in the usage message.
  const double megabytes = std::atof(argv[2]);
  if (megabytes <= 0) return usage();
  const uint64_t seed = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1;

  // A fraction works too: 0.5 asks for 524288 bytes.
  const auto target = static_cast<std::size_t>(megabytes * 1024 * 1024);
  Writer writer(seed);
  std::string& text = writer.text();
  std::size_t written = 0;
  if (kind == "embedded") {
    text += "#include <stdio.h>\n\nEXEC SQL INCLUDE SQLCA;\n\n";
  }
  // Counts what was written plus what is still buffered. Parts are never cut, so the output ends
  // with a whole part and may pass the target by less than that part's length.
  for (std::size_t part = 0; written + text.size() < target; ++part) {
    if (kind == "sql") {
      writer.script_part();
    } else if (kind == "varied") {
      writer.varied_part();
    } else {
      writer.host_function(part);
    }
    // Writing out at 1 MiB keeps memory use small whatever the size asked for; clear() empties the
    // very string the writer goes on appending to.
    if (text.size() >= (1 << 20)) {
      written += fwrite(text.data(), 1, text.size(), stdout);
      text.clear();
    }
  }
  written += fwrite(text.data(), 1, text.size(), stdout);
  // The last bytes may leave the stream's buffer only here, so a failing flush sets the exit
  // status.
  return fflush(stdout) == 0 ? 0 : 1;
}
