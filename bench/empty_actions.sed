# Turns the engine's rules into a bare automaton: the same patterns, start
# conditions and tables and the same two passes (the detection actions and every
# condition switch stay), but the layout actions do nothing and no aliased item
# is ever given back. The actions whose result or state steers matching (block
# comments' nesting, the dollar and q-quotes' closers, the quote that closes
# a quoted token and whether a backslash escapes in it, the cuts of quoted
# literals and operator runs, the readings a dialect may give back) stay whole,
# writing their tokens as the engine does.
/^%option nodefault/d
/^<(HOST|SQL)[A-Z_,]*>/ {
  s/if \(vemo::on_semicolon\([^)]*\)\)/if (!yyextra->pure_sql)/
  s/if \(!vemo::on_aliased_item\([^)]*\)\) \{[^}]*\}//
  s/vemo::on_(comment_open|dollar_open|dollar_tag|q_quote_open|quote_open)\(/vemo::steer_\1(/g
  s/vemo::on_[a-z0-9_]*\([^)]*\);//g
  s/vemo::steer_([a-z_]*)\(/vemo::on_\1(/g
}
