#!/usr/bin/env python3
"""Checks the service slots against docs/ARCHITECTURE.md.

Every role or shared object the program reaches through Brisk::ServiceSlot (directly or
through a handler's Reach<...>) must be named in the architecture document, and must be
installed somewhere in the program itself, not only by tests. Prints what fails and
exits 1; prints a one-line summary and exits 0 otherwise.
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
INSTALLED = re.compile(r"(?:ServiceSlot<(?:const )?([\w:]+)>::Install|ScopedService<(?:const )?([\w:]+)>)")


def names(pattern, text):
    for match in pattern.finditer(text):
        name = match.group(1) or match.group(2)
        yield name.split("::")[-1]


def main():
    reached, installed = set(), set()
    for folder in PRODUCT:
        for path in (ROOT / folder).rglob("*"):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            reached.update(names(REACHED, text))
            installed.update(names(INSTALLED, text))
    reached.discard("Role")
    doc = (ROOT / "docs" / "ARCHITECTURE.md").read_text(encoding="utf-8")
    failures = []
    for name in sorted(reached):
        if f"`{name}`" not in doc and f"`Brisk::{name}`" not in doc:
            failures.append(f"{name}: reached through a slot but not named in docs/ARCHITECTURE.md")
        if name not in installed and name not in TEST_ONLY | NO_OWNER_YET:
            failures.append(f"{name}: reached through a slot but installed nowhere in the program")
    for line in failures:
        print(line)
    for name in sorted((installed & NO_OWNER_YET)):
        print(f"{name}: installed by the program now: take it off NO_OWNER_YET")
        failures.append(name)
    if failures:
        return 1
    print(f"check-roles: {len(reached)} slots reached, each named in the document and installed by the program"
          f" (test-only: {sorted(TEST_ONLY)}; no owner yet: {sorted(NO_OWNER_YET)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
