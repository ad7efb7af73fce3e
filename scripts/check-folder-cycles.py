#!/usr/bin/env python3
"""Fails when the editor's folders include each other in a cycle.

Two graphs are checked: the headless folders under editor/ (apart from wx/,
tests/ and fuzz/) and the window layer's folders under editor/wx/ (apart
from tests/).  Each folder is a node; an edge A -> B means a non-test file
in A includes a header from B.  The check prints every strongly connected
component with more than one folder and fails unless it is listed in
KNOWN_CYCLES below, so a new cycle breaks CI, and a known one that is gone
must be dropped from the list.  The base folders must include nothing else
of the editor at all.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRAPHS = [
    # (folder, its include prefix, sub-folders that are not part of the graph)
    ("editor", "editor/", {"wx", "tests", "fuzz"}),
    ("editor/wx", "editor/wx/", {"tests"}),
]

# Headless folders that everything else may use: they include no other editor folder.
BASE_FOLDERS = {"base", "ui"}

# Cycles still to be broken, each the sorted list of its folders. None is left: the headless
# folders stand in layers (base and ui; plugins; scene; shell; document; workers; app).
KNOWN_CYCLES = []


def folder_graph(folder, prefix, skipped):
    include = re.compile(r'^\s*#\s*include\s+"' + re.escape(prefix) + r'([^/"]+)/')
    top = os.path.join(ROOT, folder)
    graph = {}
    for name in sorted(os.listdir(top)):
        path = os.path.join(top, name)
        if not os.path.isdir(path) or name in skipped:
            continue
        edges = graph.setdefault(name, {})
        for dirpath, _, files in os.walk(path):
            for f in files:
                if not f.endswith((".h", ".cpp")):
                    continue
                file_path = os.path.join(dirpath, f)
                with open(file_path, encoding="utf-8", errors="replace") as src:
                    for line in src:
                        m = include.match(line)
                        if m and m.group(1) != name and m.group(1) not in skipped:
                            edges.setdefault(m.group(1), []).append(
                                os.path.relpath(file_path, ROOT))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm over the folder graph."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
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
            if len(component) > 1:
                result.append(sorted(component))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return result


def main():
    failed = False
    cycles = []
    for folder, prefix, skipped in GRAPHS:
        graph = folder_graph(folder, prefix, skipped)
        if folder == "editor":
            for base in sorted(BASE_FOLDERS):
                for other, files in sorted(graph.get(base, {}).items()):
                    print(f"base folder {base} includes {other}: {files[0]}")
                    failed = True
        failed = report(folder, graph, cycles) or failed
    for cycle in KNOWN_CYCLES:
        if sorted(cycle) not in cycles:
            print("gone (drop it from KNOWN_CYCLES): " + ", ".join(cycle))
            failed = True
    if not failed:
        print("editor folders: no include cycle beyond the known ones")
    return 1 if failed else 0


def report(folder, graph, all_cycles):
    """Prints the cycles of one graph; true when one of them is not known."""
    known = [sorted(c) for c in KNOWN_CYCLES]
    failed = False
    cycles = strongly_connected(graph)
    all_cycles.extend(cycles)
    for cycle in cycles:
        members = set(cycle)
        print(("known" if cycle in known else "NEW") + f" include cycle in {folder}: " + ", ".join(cycle))
        for a in cycle:
            for b, files in sorted(graph[a].items()):
                if b in members:
                    print(f"  {a} -> {b}: {files[0]}" + (f" (+{len(files) - 1})" if len(files) > 1 else ""))
        if cycle not in known:
            failed = True
    return failed


if __name__ == "__main__":
    sys.exit(main())
