#!/usr/bin/env python3
"""The engine's subsystems and which of them include which.

Every top-level folder of engine/ is a subsystem, its subfolders included
(a backend that sits above others gets a top-level folder of its own, like
gl/ and desktop/). A subsystem includes the headers of the subsystems below
it and never of one above: the include graph has no cycle.
Tests and benchmarks (*_test.cpp, *_bench.cpp, *TestSupport.h) may include
what they like and are left out.

Prints the subsystems from the bottom up with what each includes, and exits
with 1 naming the includes of every cycle found.

usage: engine_graph.py [--root REPO] [--dot]
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include\s+"engine/([^"]+)"', re.MULTILINE)
LEFT_OUT = re.compile(r"(_test\.cpp|_bench\.cpp|TestSupport\.h)$")


def subsystem_of(path_in_engine):
    """The top-level folder of a path under engine/ ("." for a file there)."""
    folder = os.path.dirname(path_in_engine)
    return folder.split("/")[0] if folder else "."


def read_graph(root):
    engine = os.path.join(root, "engine")
    edges = defaultdict(list)  # (from, to) -> [(file, line)]
    nodes = set()
    for folder, _, files in os.walk(engine):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")) or LEFT_OUT.search(name):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, engine)
            here = subsystem_of(rel)
            nodes.add(here)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                there = subsystem_of(match.group(1))
                if there == here:
                    continue
                line = text.count("\n", 0, match.start()) + 1
                edges[(here, there)].append((os.path.join("engine", rel), line))
                nodes.add(there)
    return nodes, edges


def strongly_connected(nodes, edges):
    """Tarjan's components, each a sorted list; the ones of one node with no
    edge to itself are not cycles."""
    out = defaultdict(set)
    for a, b in edges:
        out[a].add(b)
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(out[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            components.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return [c for c in components if len(c) > 1]


def bottom_up(nodes, edges):
    """Subsystems in levels: each includes only subsystems of lower levels."""
    level = {}

    def depth(v, seen=()):
        if v in level:
            return level[v]
        below = [b for (a, b) in edges if a == v]
        level[v] = 1 + max((depth(b, seen + (v,)) for b in below), default=-1)
        return level[v]

    for v in nodes:
        depth(v)
    levels = defaultdict(list)
    for v, n in level.items():
        levels[n].append(v)
    return [sorted(levels[n]) for n in sorted(levels)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--dot", action="store_true", help="print the graph for Graphviz")
    args = parser.parse_args()
    nodes, edges = read_graph(os.path.abspath(args.root))

    if args.dot:
        print("digraph engine {")
        for a, b in sorted(edges):
            print(f'  "{a}" -> "{b}" [label={len(edges[(a, b)])}];')
        print("}")

    cycles = strongly_connected(nodes, edges)
    if cycles:
        for component in cycles:
            print(f"cycle among {', '.join(component)}:")
            members = set(component)
            for (a, b), where in sorted(edges.items()):
                if a in members and b in members:
                    for path, line in where:
                        print(f"  {a} -> {b}  {path}:{line}")
        print(f"{len(cycles)} cycle(s) among the engine's {len(nodes)} subsystems")
        return 1

    print(f"the engine's {len(nodes)} subsystems, bottom up, with what each includes:")
    for n, level in enumerate(bottom_up(nodes, edges)):
        for v in level:
            below = sorted(b for (a, b) in edges if a == v)
            print(f"  {n}  {v}: {' '.join(below) if below else '-'}")
    print("no cycle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
