#!/usr/bin/env python3
"""Holds the structure figures of the product code to scripts/structure-baseline.txt.

A ratchet: each figure below may fall but never rise above its baseline line, and a
class with no line must stay within the bounds (60 public member functions, 6 base
classes). The figures:

  public-functions CLASS  public member functions of a class in space/, shell/, screens/
  bases CLASS             its base classes (both from clang's AST of the headers, the way
                          scripts/structure-counts.sh counts: scripts/structure_classes.py)
  slot-reads FILE         program-wide slot reads in a file of screens/: ServiceSlot<..>::Get,
                          Reach<..>(" and the wrapper InstalledPlayerShip()
  slot-installs FILE      slots installed or removed in a file of screens/
                          (ServiceSlot<..>::Install/Remove, ScopedService<)
  world-calls FILE        World:: calls in a file of screens/
  hub-registrations FILE  uses of a screen hub's singleton (PortScreensHub, CommunityScreensHub,
                          CorporationScreensHub, ColonyBuildingScreens ::Instance()) outside
                          the hub's own files, anywhere in the product code
  session-header FILE     includes of space/arena/ArenaView.h in a file of hud/ or screens/
  screen-kind-numbers FILE  screen kinds written as numbers at a window command (a number
                          1..39 as the kind, or a constant defined as such a number and used
                          there), anywhere but ui/ScreenKind.h/.cpp

A per-file figure with no line is held to 0; a class figure with no line to its bound.

    scripts/check-structure.py                   check; exit 1 and say what rose
    scripts/check-structure.py --write-baseline  lower every line whose figure fell (a line that
                                                 reaches 0, or a class back within its bounds, goes);
                                                 it never raises a line nor adds one
    scripts/check-structure.py --print           the current figures in the baseline's form
    scripts/check-structure.py --self-test       the check against a fixture tree it makes

A file moved keeps its figure only if its line is moved with it (edit the key by hand).
"""
import argparse
import pathlib
import re
import shutil
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ beside the scripts
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import structure_classes  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
PRODUCT = ["platform", "engine", "ui", "net", "game", "protocol", "client", "space", "hud", "screens", "shell",
           "launcher", "app"]
CLASS_FOLDERS = ["space", "shell", "screens"]
MAX_PUBLIC_FUNCTIONS = 60
MAX_BASES = 6
CLASS_BOUNDS = {"public-functions": MAX_PUBLIC_FUNCTIONS, "bases": MAX_BASES}

SLOT_READ = re.compile(r"\bServiceSlot<[^;()]*>::Get\b|\bReach<(?:const )?[\w:]+>\(\"|\bInstalledPlayerShip\(")
SLOT_INSTALL = re.compile(r"\bServiceSlot<[^;()]*>::(?:Install|Remove)\b|\bScopedService<")
WORLD_CALL = re.compile(r"\bWorld::[A-Z]\w*\(")
HUBS = ("PortScreensHub", "CommunityScreensHub", "CorporationScreensHub", "ColonyBuildingScreens")
HUB_USE = re.compile(r"\b(" + "|".join(HUBS) + r")::Instance\(\)")
SESSION_HEADER = re.compile(r'#include "space/arena/ArenaView\.h"')

# Where a kind is used as a window command: a line that calls one of these (or fills a
# screen-history entry's kind). Every k-constant named on such a line counts as a kind,
# and a number written as the call's first argument counts as a literal.
KIND_FILE_WORDS = ("ScreenHistory", "WindowCommand", "OpenScreenByKind", "MenuScreenKind", "AttachSubScreen",
                   "RichTextLink", "ScreenKind", "AddOpener")
_KIND_CALLS = (r"OpenScreenByKind\(|\bToggle\(|dispatcher\.Add\(|\.kind\s*=|toggleScreenWith\(|OpenScreen\(\s*hud\s*,|"
               r"PushScreenHistory\(|AddOpener\(|ScreenKindFromNumber\(|\b(?:screens|host)_?(?:\.|->)(?:Open|Toggle)\(")
KIND_SITE = re.compile(_KIND_CALLS + r"|HandleWindowCommand\(|AttachSubScreen\(|case MenuAction::\w+:\s*return|"
                       r"link\.kind\s*==|for \(int32_t kind : \{")
KIND_LITERAL = re.compile(r"(?:" + _KIND_CALLS + r")\s*(\d+)\b")
KIND_CONSTANT = re.compile(r"\b(?:static\s+)?constexpr\s+(?:int32_t|int|uint8_t|uint32_t)\s+(k\w+)\s*=\s*(\d+)\s*;")
KIND_HOME = {"ui/ScreenKind.h", "ui/ScreenKind.cpp"}


def source_files(root, folders):
    for folder in folders:
        base = root / folder
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.suffix in (".h", ".cpp") and path.is_file():
                    yield path.relative_to(root).as_posix(), path.read_text(encoding="utf-8", errors="replace")


def hub_home(rel):
    return pathlib.PurePosixPath(rel).stem in HUBS


def screen_kind_numbers(texts):
    """Per file, the screen kinds written as numbers at a window command."""
    found, used_names = {}, set()
    for rel, text in texts.items():
        if rel in KIND_HOME or not any(word in text for word in KIND_FILE_WORDS):
            continue
        for line in text.split("\n"):
            if not KIND_SITE.search(line):
                continue
            used_names.update(re.findall(r"\b(k[A-Z]\w*)\b", line))
            for match in KIND_LITERAL.finditer(line):
                if 1 <= int(match.group(1)) <= 39:
                    found[rel] = found.get(rel, 0) + 1
    for rel, text in texts.items():
        if rel in KIND_HOME:
            continue
        for match in KIND_CONSTANT.finditer(text):
            if match.group(1) in used_names and 1 <= int(match.group(2)) <= 39:
                found[rel] = found.get(rel, 0) + 1
    return found


def measure(root):
    """Every figure of the tree at `root`: {(metric, key): value}, zeros left out."""
    figures = {}

    def add(metric, key, value):
        if value:
            figures[(metric, key)] = max(value, figures.get((metric, key), 0))

    texts = dict(source_files(root, PRODUCT))
    for rel, text in texts.items():
        if rel.startswith("screens/"):
            add("slot-reads", rel, len(SLOT_READ.findall(text)))
            add("slot-installs", rel, len(SLOT_INSTALL.findall(text)))
            add("world-calls", rel, len(WORLD_CALL.findall(text)))
        if rel.startswith(("screens/", "hud/")):
            add("session-header", rel, len(SESSION_HEADER.findall(text)))
        if not hub_home(rel):
            add("hub-registrations", rel, len(HUB_USE.findall(text)))
    for rel, count in screen_kind_numbers(texts).items():
        add("screen-kind-numbers", rel, count)
    folders = [f for f in CLASS_FOLDERS if (root / f).is_dir()]
    for c in structure_classes.class_figures(str(root), folders):
        if c["rel"].startswith(tuple(f + "/" for f in CLASS_FOLDERS)):
            add("public-functions", c["name"], c["pub"])
            add("bases", c["name"], c["bases"])
    return figures


def read_baseline(path):
    baseline = {}
    if not path.exists():
        return None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split()
        if len(parts) != 3 or not parts[2].isdigit():
            raise SystemExit(f"{path}:{number}: expected 'metric key value', got: {line}")
        baseline[(parts[0], parts[1])] = int(parts[2])
    return baseline


def allowed(metric, key, baseline):
    """The most a figure may be: its line, else its bound (a class) or 0 (a file)."""
    if (metric, key) in baseline:
        return baseline[(metric, key)]
    return CLASS_BOUNDS.get(metric, 0)


def kept_in_baseline(metric, value):
    """A line is worth keeping only while the figure is above what no line allows."""
    return value > CLASS_BOUNDS.get(metric, 0)


BASELINE_HEADER = """\
# The structure figures the product code may not exceed (scripts/check-structure.py).
# One line a figure: metric key value. A file or class with no line is held to 0 (a file)
# or to the bounds of 60 public member functions and 6 base classes (a class). Lower your
# own lines as your work lowers the figures: scripts/check-structure.py --write-baseline.
"""


def write_baseline(path, lines):
    body = "".join(f"{metric} {key} {value}\n" for (metric, key), value in sorted(lines.items()))
    path.write_text(BASELINE_HEADER + body, encoding="utf-8")


def run(root, baseline_path, mode, out=print):
    figures = measure(root)
    if mode == "print":
        for (metric, key), value in sorted(figures.items()):
            out(f"{metric} {key} {value}")
        return 0
    baseline = read_baseline(baseline_path)
    if mode == "write":
        if baseline is None:
            lines = {k: v for k, v in figures.items() if kept_in_baseline(k[0], v)}
        else:
            lines = {}
            for (metric, key), old in baseline.items():
                new = min(old, figures.get((metric, key), 0))
                if kept_in_baseline(metric, new):
                    lines[(metric, key)] = new
        write_baseline(baseline_path, lines)
        lowered = sum(1 for k, v in (baseline or {}).items() if lines.get(k) != v)
        out(f"check-structure: {baseline_path.name} written, {len(lines)} lines ({lowered} lowered or gone)")
        return 0
    if baseline is None:
        out(f"check-structure: no baseline at {baseline_path}; make it once with --write-baseline")
        return 1
    failures, fallen = [], 0
    for (metric, key), value in sorted(figures.items()):
        limit = allowed(metric, key, baseline)
        if value > limit:
            where = "its baseline line" if (metric, key) in baseline else (
                "the bound for a class" if metric in CLASS_BOUNDS else "0 (no baseline line)")
            failures.append(f"{metric} {key}: {value}, above {where} of {limit}")
    for (metric, key), old in baseline.items():
        if figures.get((metric, key), 0) < old:
            fallen += 1
    for line in failures:
        out(line)
    if failures:
        out(f"check-structure: {len(failures)} figures rose (a new class or file is held to the bounds or to 0; "
            "a figure above its line must come down, not the line go up)")
        return 1
    note = f"; {fallen} fell below their lines: lower them with --write-baseline" if fallen else ""
    out(f"check-structure: {len(figures)} figures within {len(baseline)} baseline lines and the bounds{note}")
    return 0


# ---------------------------------------------------------------- self-test

def _fixture_class(name, public_functions, bases=()):
    heads = ", ".join(f"public {b}" for b in bases)
    methods = "".join(f"    void F{i}();\n" for i in range(public_functions))
    return f"class {name}{' : ' + heads if heads else ''} {{\npublic:\n{methods}private:\n    void Hidden();\n}};\n"


def _write(root, rel, text):
    path = root / rel
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def self_test():
    """Makes a small tree, writes its baseline, then shows that a rise fails, a fall passes,
    --write-baseline lowers and never raises or adds, and a new class over the bounds fails."""
    checks = []

    def expect(what, got, wanted):
        checks.append((what, got == wanted))
        if got != wanted:
            print(f"self-test: {what}: got {got!r}, wanted {wanted!r}")

    with tempfile.TemporaryDirectory(prefix="check-structure.") as tmp:
        root = pathlib.Path(tmp)
        baseline_path = root / "baseline.txt"
        bases = "".join(f"class Role{i} {{ public: virtual ~Role{i}() = default; }};\n" for i in range(8))
        _write(root, "space/Roles.h", "#pragma once\n" + bases)
        _write(root, "space/Big.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Big", 62, [f"Role{i}" for i in range(7)]))
        _write(root, "space/Small.h", "#pragma once\n" + _fixture_class("Small", 3))
        screen = ("void Open()\n{\n    auto* a = Brisk::ServiceSlot<WindowCommands>::Get();\n"
                  "    auto* b = Brisk::ServiceSlot<ChatDisplay>::Get();\n    World::PlayerCharacter();\n"
                  "    PortScreensHub::Instance().SetBank(this);\n}\n")
        _write(root, "screens/port/BankWnd.cpp", screen)
        _write(root, "screens/port/PortScreensHub.cpp", "PortScreensHub& PortScreensHub::Instance();\n")
        quiet = []

        def check():
            return run(root, baseline_path, "check", quiet.append)

        expect("no baseline fails", check(), 1)
        run(root, baseline_path, "write", quiet.append)
        written = read_baseline(baseline_path)
        expect("the first baseline holds the figures over their bounds", written, {
            ("public-functions", "Big"): 62, ("bases", "Big"): 7, ("slot-reads", "screens/port/BankWnd.cpp"): 2,
            ("world-calls", "screens/port/BankWnd.cpp"): 1, ("hub-registrations", "screens/port/BankWnd.cpp"): 1})
        expect("the tree passes its own baseline", check(), 0)

        _write(root, "screens/port/BankWnd.cpp", screen.replace("}\n", "    Brisk::ServiceSlot<KeyMap>::Get();\n}\n"))
        expect("a slot read more fails", check(), 1)
        _write(root, "screens/port/BankWnd.cpp", screen.replace("    auto* b = Brisk::ServiceSlot<ChatDisplay>::Get();\n", ""))
        expect("a slot read fewer passes", check(), 0)
        _write(root, "screens/port/PoliceWnd.cpp", "void F() { World::PlayerCredits(); }\n")
        expect("a World:: call in a new file fails", check(), 1)
        (root / "screens/port/PoliceWnd.cpp").unlink()
        _write(root, "screens/port/Jettison.cpp", "void F() { PortScreenCommands::OpenScreenByKind(6); }\n")
        expect("a screen kind written as a number fails", check(), 1)
        (root / "screens/port/Jettison.cpp").unlink()

        run(root, baseline_path, "write", quiet.append)
        expect("--write-baseline lowers a fallen line",
               read_baseline(baseline_path).get(("slot-reads", "screens/port/BankWnd.cpp")), 1)
        _write(root, "screens/port/BankWnd.cpp", screen)
        expect("back to the old figure fails once the line was lowered", check(), 1)
        run(root, baseline_path, "write", quiet.append)
        expect("--write-baseline never raises a line",
               read_baseline(baseline_path).get(("slot-reads", "screens/port/BankWnd.cpp")), 1)
        _write(root, "screens/port/BankWnd.cpp", screen.replace("    auto* b = Brisk::ServiceSlot<ChatDisplay>::Get();\n", ""))

        _write(root, "space/Big.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Big", 63, [f"Role{i}" for i in range(7)]))
        expect("a public member function more on a class over the bounds fails", check(), 1)
        _write(root, "space/Big.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Big", 50, [f"Role{i}" for i in range(5)]))
        expect("a class brought within the bounds passes", check(), 0)
        run(root, baseline_path, "write", quiet.append)
        expect("a class back within its bounds leaves the baseline",
               ("public-functions", "Big") in read_baseline(baseline_path), False)
        _write(root, "space/Big.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Big", 61, [f"Role{i}" for i in range(5)]))
        expect("it is then held to the bound again", check(), 1)
        _write(root, "space/Big.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Big", 50, [f"Role{i}" for i in range(5)]))
        _write(root, "shell/Host.h", '#pragma once\n#include "space/Roles.h"\n'
               + _fixture_class("Host", 4, [f"Role{i}" for i in range(7)]))
        expect("a new class with 7 bases fails", check(), 1)
        run(root, baseline_path, "write", quiet.append)
        expect("--write-baseline adds no line for it", ("bases", "Host") in read_baseline(baseline_path), False)
        expect("so it still fails", check(), 1)
        _write(root, "shell/Host.h", "#pragma once\n" + _fixture_class("Host", 60))
        expect("60 public member functions are within the bound", check(), 0)

        # Two folders' headers that cannot share one unit are parsed folder by folder.
        _write(root, "space/Clash.h", "#pragma once\nconstexpr int kClash = 1;\n")
        _write(root, "shell/Clash.h", "#pragma once\nconstexpr int kClash = 2;\n" + _fixture_class("Wide", 61))
        expect("headers that clash in one unit are still measured", check(), 1)
        expect("and the class over the bound is named", any(line.startswith("public-functions Wide: 61") for line in quiet),
               True)

    failed = [what for what, ok in checks if not ok]
    if failed:
        print(f"check-structure self-test: {len(failed)} of {len(checks)} checks failed")
        return 1
    print(f"check-structure self-test: {len(checks)} checks passed")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--write-baseline", action="store_true")
    parser.add_argument("--print", action="store_true")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--root", type=pathlib.Path, default=ROOT)
    parser.add_argument("--baseline", type=pathlib.Path)
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    if not shutil.which("clang++"):
        print("check-structure: clang++ is missing (scripts/install.sh installs it)")
        return 1
    root = args.root.resolve()
    baseline = args.baseline or root / "scripts" / "structure-baseline.txt"
    mode = "write" if args.write_baseline else "print" if args.print else "check"
    try:
        return run(root, baseline, mode)
    except structure_classes.ParseError as error:
        print(f"check-structure: clang could not parse the headers:\n{error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
