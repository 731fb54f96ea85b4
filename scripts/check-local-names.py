#!/usr/bin/env python3
"""Fails when two source files of one library define the same name at the top of their
unnamed namespaces. The sanitizer tree compiles each library in unity batches, where
every file's unnamed namespace is one namespace: two files' `kTextColor` would collide
as soon as a new file shifted them into one batch. docs/ARCHITECTURE.md says more.

Usage: scripts/check-local-names.py [SOURCE_ROOT]"""
import collections
import os
import re
import sys

LIBRARIES = ['platform', 'engine', 'ui', 'net', 'game', 'protocol', 'client', 'space', 'hud',
             'screens', 'shell', 'launcher']
# A definition at column 0: a type, an alias, or a variable or function whose name is
# followed by its initialiser, parameters, bounds or body.
DEFINITION = re.compile(
    r'^(?:template <[^>]*>\s*)?(?:(?:static|inline|constexpr|const|extern)\s+)*'
    r'(?:struct|class|enum(?: class)?|using)\s+(\w+)'
    r'|^(?:(?:static|inline|constexpr|const)\s+)*[\w:<>,*& ]+?[\s*&]+(\w+)\s*(?:=|\(|\[|\{)')


def local_names(path):
    """The names a file defines at the top level of its unnamed namespaces."""
    names = set()
    inside = False
    with open(path, errors='replace') as source:
        for line in source:
            if re.match(r'^namespace \{', line):
                inside = True
                continue
            if inside and re.match(r'^\}\s*//\s*namespace', line):
                inside = False
                continue
            # Indented lines are bodies; a namespace alias or a using-declaration may be
            # repeated when it names the same thing.
            if not inside or line.startswith((' ', '\t', '}', '#', '/', 'namespace')):
                continue
            if re.match(r'^using (namespace )?[\w:]+;', line):
                continue
            match = DEFINITION.match(line)
            if match:
                names.add(match.group(1) or match.group(2))
    return names


def collisions(root):
    found = []
    for library in LIBRARIES:
        owners = collections.defaultdict(list)
        for folder, _, files in os.walk(os.path.join(root, library)):
            for name in sorted(files):
                if name.endswith('.cpp'):
                    path = os.path.join(folder, name)
                    for local in local_names(path):
                        owners[local].append(os.path.relpath(path, root))
        for local, paths in sorted(owners.items()):
            if len(paths) > 1:
                found.append((library, local, sorted(paths)))
    return found


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    found = collisions(root)
    for library, local, paths in found:
        print(f'{library}: "{local}" is defined in the unnamed namespace of ' + ', '.join(paths)
              + ': give each file its own name, or share one definition in a header', file=sys.stderr)
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())
