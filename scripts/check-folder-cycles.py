#!/usr/bin/env python3
"""Fails when the programs' folders include each other in a cycle.

A graph is checked per program: the headless folders under editor/ (apart
from wx/), the window layer's folders under editor/wx/, the terrain editor's
folders under terraformer/ (its wx/ layer included), the simulator's under
simulator/, the wooden-support plug-in's under plugins/woodsupports/ and the
converter's under converter/.  Each sub-folder is a
node, and so are the files that stand in the folder itself ("(root files)");
an edge A -> B means a non-test file in A includes a header from B.  Test,
fuzz and benchmark folders are not read at any depth.  The check prints
every strongly connected component with more than one node and fails unless
it is listed in KNOWN_CYCLES below, so a new cycle breaks CI, and a known
one that is gone must be dropped from the list.  The editor's base folders
must include nothing else of the editor at all.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GRAPHS = [
    # (folder, its include prefix, sub-folders that are not part of the graph)
    ("editor", "editor/", {"wx"}),
    ("editor/wx", "editor/wx/", set()),
    ("terraformer", "terraformer/", set()),
    ("simulator", "simulator/", set()),
    ("plugins/woodsupports", "plugins/woodsupports/", set()),
    ("converter", "converter/", set()),
]

# Folders read in no graph, at any depth.
NOT_PRODUCT = {"tests", "fuzz", "bench"}

# The node of the files that stand in a graph's folder itself.
ROOT_FILES = "(root files)"

# Headless folders that everything else may use: they include no other editor folder.
BASE_FOLDERS = {"base", "ui"}

# Cycles still to be broken, each (graph folder, the sorted list of its nodes). None is left:
# the editor's headless folders stand in layers (base and ui; plugins; scene; shell; document;
# workers; app), and the terrain editor's view takes the scene it draws (view/TerraScene.h)
# while the program's whole state lives with the shell (shell/TerraformerState.h). The
# simulator's renderers in track/ and scenery/ share their pieces through geometry/, and the
# ride's lights and settings live below both in lighting/ and base/, so only app/ reaches up.
KNOWN_CYCLES = []


def folder_graph(folder, prefix, skipped):
    include = re.compile(r'^\s*#\s*include\s+"' + re.escape(prefix) + r'([^"]+)"')
    top = os.path.join(ROOT, folder)

    def node_of(below):
        """The node of a path below the graph's folder, or None outside the graph."""
        parts = below.split("/")
        if len(parts) == 1:
            return ROOT_FILES
        return None if parts[0] in skipped or parts[0] in NOT_PRODUCT else parts[0]

    graph = {}
    for dirpath, dirnames, files in os.walk(top):
        dirnames[:] = sorted(d for d in dirnames if d not in NOT_PRODUCT)
        below = os.path.relpath(dirpath, top)
        if below == ".":
            dirnames[:] = [d for d in dirnames if d not in skipped]
        node = ROOT_FILES if below == "." else below.split(os.sep)[0]
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            edges = graph.setdefault(node, {})
            file_path = os.path.join(dirpath, f)
            with open(file_path, encoding="utf-8", errors="replace") as src:
                for line in src:
                    m = include.match(line)
                    target = node_of(m.group(1)) if m else None
                    if target is not None and target != node:
                        edges.setdefault(target, []).append(os.path.relpath(file_path, ROOT))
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
    for folder, cycle in KNOWN_CYCLES:
        if (folder, sorted(cycle)) not in cycles:
            print(f"gone (drop it from KNOWN_CYCLES): {folder}: " + ", ".join(cycle))
            failed = True
    if not failed:
        print("program folders: no include cycle beyond the known ones")
    return 1 if failed else 0


def report(folder, graph, all_cycles):
    """Prints the cycles of one graph; true when one of them is not known."""
    known = [sorted(c) for f, c in KNOWN_CYCLES if f == folder]
    failed = False
    cycles = strongly_connected(graph)
    all_cycles.extend((folder, cycle) for cycle in cycles)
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
