#!/usr/bin/python3
"""Prints the parse trees Debian's sqlglot gives SQL texts in one dialect.

Reads {"dialect": NAME, "texts": [SQL, ...]} as JSON on standard input and writes one
JSON list: for each text {"trees": [TREE, ...]} (one per statement it holds) or
{"error": MESSAGE}. A tree is nested lists of node names and fields, with plain names,
keywords and unparsed commands without their case and layout, so that two texts that
mean the same give the same tree.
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


def tree(node):
    if isinstance(node, list):
        return [tree(n) for n in node]
    if not isinstance(node, expressions.Expression):
        return node
    fields = {}
    for key, value in sorted(node.args.items()):
        if value is None or value == []:
            continue
        if isinstance(value, str) and not written_as_is(node):
            value = value.lower()
        fields[key] = tree(value)
    if isinstance(node, expressions.Command):
        return ["Command", " ".join(node.sql().lower().split())]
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
