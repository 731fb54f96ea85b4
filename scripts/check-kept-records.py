#!/usr/bin/env python3
"""Fails when a screen, the HUD or the shell keeps a pointer into a galaxy record.

The star systems, planets, stations, colonies and goods are the server's to replace: a
galaxy header, a system's bodies or a station record can end the record a screen shows
at any message. A window or desk keeps such a record as a Brisk::LiveRef (or its id, to
look it up at each use), never as a plain pointer or reference, which would outlive it.
This check reads the data members declared in the headers of screens/, hud/ and shell/
(a line ending in ";" with no "(" in it) and names each raw pointer or reference to one
of the record classes. Prints what fails and exits 1; prints a summary and exits 0
otherwise.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
FOLDERS = ["screens", "hud", "shell"]
RECORDS = ["ClientGalaxy", "ClientStarSystem", "ClientPlanet", "ClientWharfhold", "ClientColony", "ClientCommodity"]
# Members that may hold a plain pointer, each with the reason.
ALLOWED = {
    ("shell/session/ChatTravel.h", "galaxy"): "the setup of one chat command, made and dropped with it",
}

KEPT = re.compile(r"\b(" + "|".join(RECORDS) + r")\b\s*(?:const\s*)?[*&]")
NAME = re.compile(r"(\w+)\s*(?:=[^;]*|\{[^;]*\})?;\s*(?://.*)?$")


def main():
    failures, members = [], 0
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*.h")):
            relative = path.relative_to(ROOT).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                code = line.split("//")[0].strip()
                if not code.endswith(";") or "(" in code or code.startswith(("using ", "typedef ", "friend ", "return ")):
                    continue
                if not KEPT.search(code):
                    continue
                members += 1
                name = NAME.search(code)
                if name and (relative, name.group(1)) in ALLOWED:
                    continue
                failures.append(f"{relative}:{number}: keeps a plain pointer into a galaxy record: {code}"
                                " (keep a Brisk::LiveRef, or the id and look the record up)")
    for line in failures:
        print(line)
    if failures:
        return 1
    print(f"check-kept-records: no screen, HUD part or shell object keeps a plain pointer into a galaxy record"
          f" ({members} allowed: {sorted(name for _, name in ALLOWED)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
