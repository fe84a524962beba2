// The readings a run takes from the dialect and backslash options.
#include "engine/dialect.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(DialectReadings, BackslashOptionForcesOrDefersToTheDialect) {
  const struct {
    Dialect dialect;
    int16_t backslash_escapes;
    bool escapes;
  } cases[] = {
      {Dialect::kMysql, kBackslashAsDialect, true},
      {Dialect::kPostgresql, kBackslashAsDialect, false},
      {Dialect::kStandard, kBackslashAsDialect, false},
      {Dialect::kSqlServer, kBackslashAsDialect, false},
      // Auto reads backslashes as the engine did before dialects, unless told not to.
      {Dialect::kAuto, kBackslashAsDialect, true},
      {Dialect::kAuto, 0, false},
      {Dialect::kMysql, 0, false},
      {Dialect::kPostgresql, 1, true},
  };
  for (const auto& c : cases) {
    FormatOptions options;
    options.dialect = static_cast<int16_t>(c.dialect);
    options.backslash_escapes = c.backslash_escapes;
    EXPECT_EQ(dialect_readings(options).backslash_escapes, c.escapes)
        << "dialect " << options.dialect << ", option " << c.backslash_escapes;
  }
}

TEST(DialectReadings, UnknownDialectReadsAsAuto) {
  FormatOptions auto_options;
  FormatOptions odd = auto_options;
  odd.dialect = 99;
  EXPECT_TRUE(dialect_readings(odd) == dialect_readings(auto_options));
  odd.dialect = -1;
  EXPECT_TRUE(dialect_readings(odd) == dialect_readings(auto_options));
}

}  // namespace
}  // namespace vemo
