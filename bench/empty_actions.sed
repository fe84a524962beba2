# Turns the engine's rules into a bare automaton: the same patterns, start
# conditions and tables and the same two passes (the detection actions and every
# condition switch stay), but the layout actions do nothing and no aliased item
# is ever given back.
/^%option nodefault/d
/^<(HOST|SQL)[A-Z_,]*>/ {
  s/if \(vemo::on_semicolon\([^)]*\)\)/if (!yyextra->pure_sql)/
  s/if \(!vemo::on_aliased_item\([^)]*\)\) \{[^}]*\}//
  s/vemo::on_[a-z0-9_]*\([^)]*\);//g
}
