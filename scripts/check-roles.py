#!/usr/bin/env python3
"""Checks the service slots against the roles table of docs/ARCHITECTURE.md.

Every role or shared object the program reaches through Brisk::ServiceSlot (directly or
through a handler's Reach<...>) must have a line in the tables under the document's
"## Roles" heading (its name, in backticks, in the first column), and must be installed
somewhere in the program itself, not only by tests. Every name in that first column must
still be declared as a class or struct in the product code, so the table follows the code
as roles go. Prints what fails and exits 1; prints a one-line summary and exits 0 otherwise.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
PRODUCT = ["platform", "engine", "ui", "net", "game", "protocol", "client", "space", "hud", "screens", "shell",
           "launcher", "app"]
# Reached by the program, installed only by tests: the program takes the fallback the
# role's comment states.
TEST_ONLY = {"UiClock"}
# Shared objects no owner in the program makes yet: their handlers and requests log
# the call as not handled. Each leaves this list as its owner lands.
NO_OWNER_YET: set[str] = set()

REACHED = re.compile(r"(?:ServiceSlot<(?:const )?([\w:]+)>::Get|\bReach<(?:const )?([\w:]+)>\(\")")
DECLARED = re.compile(r"^\s*(?:class|struct) (\w+)\b[^;]*$", re.M)
INSTALLED = re.compile(r"(?:ServiceSlot<(?:const )?([\w:]+)>::Install|ScopedService<(?:const )?([\w:]+)>)")


def names(pattern, text):
    for match in pattern.finditer(text):
        name = match.group(1) or match.group(2)
        yield name.split("::")[-1]


def roles_table(doc):
    """The names in the first column of the tables under the "## Roles" heading."""
    section = re.search(r"^## Roles\n(.*?)(?=^## |\Z)", doc, re.S | re.M)
    if not section:
        return None
    listed = set()
    for line in section.group(1).splitlines():
        if line.startswith("|") and not line.startswith("|-"):
            listed.update(name.split("::")[-1] for name in re.findall(r"`([\w:]+)`", line.split("|")[1]))
    return listed


def main():
    reached, installed, declared = set(), set(), set()
    for folder in PRODUCT:
        for path in (ROOT / folder).rglob("*"):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            reached.update(names(REACHED, text))
            installed.update(names(INSTALLED, text))
            declared.update(DECLARED.findall(text))
    reached.discard("Role")
    doc = (ROOT / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")
    listed = roles_table(doc)
    if listed is None:
        print("docs/ARCHITECTURE.md has no \"## Roles\" section")
        return 1
    failures = []
    for name in sorted(reached):
        if name not in listed:
            failures.append(f"{name}: reached through a slot but has no line in the roles table of docs/ARCHITECTURE.md")
        if name not in installed and name not in TEST_ONLY | NO_OWNER_YET:
            failures.append(f"{name}: reached through a slot but installed nowhere in the program")
    for name in sorted(listed - declared):
        failures.append(f"{name}: named in the roles table of docs/ARCHITECTURE.md but declared nowhere in the code")
    for line in failures:
        print(line)
    for name in sorted((installed & NO_OWNER_YET)):
        print(f"{name}: installed by the program now: take it off NO_OWNER_YET")
        failures.append(name)
    if failures:
        return 1
    print(f"check-roles: {len(reached)} slots reached, each in the roles table and installed by the program;"
          f" {len(listed)} names in the table, each declared in the code"
          f" (test-only: {sorted(TEST_ONLY)}; no owner yet: {sorted(NO_OWNER_YET)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
