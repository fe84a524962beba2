#!/usr/bin/python3
"""Prints the parse trees Debian's sqlglot gives SQL texts in one dialect.

Reads {"dialect": NAME, "texts": [SQL, ...]} as JSON on standard input and writes one
JSON list: for each text {"trees": [TREE, ...]} (one per statement it holds) or
{"error": MESSAGE}. A tree is nested lists of node names and fields, with plain names,
keywords and raw option texts without their case and layout, so that two texts that
mean the same give the same tree. A command sqlglot cannot parse is only its node
name: the judge's token check compares its text.
"""
import json
import sys

import sqlglot
from sqlglot import expressions

def written_as_is(node):
    """Literals and quoted names keep their text; other texts are keywords and plain names."""
    if isinstance(node, expressions.Literal):
        return True
    return isinstance(node, expressions.Identifier) and bool(node.args.get("quoted"))


def plain(text):
    """A keyword, a plain name or raw option text ("ON UPDATE CASCADE"): case and blanks do not count."""
    return " ".join(text.lower().split())


def tree(node, as_is=False):
    if isinstance(node, list):
        return [tree(n, as_is) for n in node]
    if isinstance(node, str):
        return node if as_is else plain(node)
    if not isinstance(node, expressions.Expression):
        return node
    if isinstance(node, expressions.Command):
        # sqlglot keeps the raw text of what it cannot parse, and cuts it wrongly
        # after some comments; the token check of the judge reads it instead.
        return ["Command"]
    fields = {}
    for key, value in sorted(node.args.items()):
        if value is None or value == []:
            continue
        fields[key] = tree(value, written_as_is(node))
    return [type(node).__name__, fields]


def parse(text, dialect):
    try:
        return {"trees": [tree(e) for e in sqlglot.parse(text, read=dialect) if e is not None]}
    except Exception as error:  # the judge reports every parser failure the same way
        return {"error": str(error).splitlines()[0]}


def main():
    request = json.load(sys.stdin)
    dialect = {"sqlserver": "tsql"}.get(request["dialect"], request["dialect"])
    json.dump([parse(t, dialect) for t in request["texts"]], sys.stdout, default=str)


if __name__ == "__main__":
    main()
