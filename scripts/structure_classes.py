"""The class figures of a checkout, read from clang's own AST of its headers.

One translation unit includes every header of the folders asked for;
`clang++ -fsyntax-only -Xclang -ast-dump` prints the tree and `read_classes` takes each
class definition's direct children. Exact for what the headers declare: classes defined
only inside a .cpp file are not counted; a member function is a user-declared method,
constructor, destructor, conversion or member template (implicit and `= delete` ones
left out, statics counted); "public" follows the access specifiers, with class=private
and struct=public as the default. Used by scripts/check-structure.py and
scripts/structure-counts.sh, so both count the same way.
"""
import os
import re
import subprocess
import tempfile

_PATH = re.compile(r"(/[^\s:<>,']+):\d+:\d+")
_RECORD = re.compile(r"\b(class|struct|union) (\w+) definition\b")
_BASE = re.compile(r"^(?:virtual )?(public|protected|private)(?: virtual)? '")
_METHOD_KINDS = ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl", "CXXConversionDecl",
                 "FunctionTemplateDecl")
INCLUDE_FLAGS = ["-isystem", "/usr/include/SDL2", "-isystem", "/usr/include/freetype2",
                 "-isystem", "/usr/include/libpng16", "-isystem", "/usr/include/stb"]


class ParseError(Exception):
    """clang could not parse the headers; the message holds its first errors."""


def dump_ast(root, folders):
    """clang's AST dump of one unit including every header of `folders` under `root`."""
    headers = []
    for folder in folders:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            headers += [os.path.relpath(os.path.join(dirpath, f), root) for f in files if f.endswith(".h")]
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as unit:
        unit.write("".join(f'#include "{h}"\n' for h in sorted(headers)))
        unit_path = unit.name
    try:
        run = subprocess.run(["clang++", "-std=c++20", f"-I{root}", *INCLUDE_FLAGS, "-fsyntax-only", "-x", "c++",
                              unit_path, "-Xclang", "-ast-dump"], capture_output=True, text=True, errors="replace")
    finally:
        os.unlink(unit_path)
    if run.returncode != 0:
        errors = [line for line in run.stderr.splitlines() if "error" in line][:20]
        raise ParseError("\n".join(errors) or run.stderr[-2000:])
    return run.stdout.splitlines()


def _node_depth(line):
    m = re.match(r"^([| `]*)[|`]-", line)
    return (len(m.group(1)) // 2 + 1) if m else 0


def read_classes(lines, root):
    """Every class defined in a file under `root`: a dict with its qualified `name`, the
    file `rel` to the root, `methods` (each {public, override, static}), `pub`, `all`,
    `ovr`, `fields`, `statics` and `bases`."""
    root = os.path.abspath(root) + "/"
    classes, stack = [], []
    current_file = ""
    last_method = None
    for line in lines:
        depth = _node_depth(line)
        body = line[depth * 2:] if depth else line
        first_path = None
        paths = _PATH.findall(line)
        # the node's own range comes first on its line
        rng = re.search(r"<([^>]*)>", body)
        if rng and rng.group(1).startswith("/"):
            pm = _PATH.match(rng.group(1))
            if pm:
                first_path = pm.group(1)
        node_file = first_path or current_file
        if paths:
            current_file = paths[-1]
        while stack and depth <= stack[-1]["depth"]:
            classes.append(stack.pop())
        kind = body.split(" ", 1)[0]
        if stack and depth == stack[-1]["depth"] + 2 and last_method is not None and kind == "OverrideAttr":
            last_method["override"] = True
            continue
        if stack and depth == stack[-1]["depth"] + 1:
            c = stack[-1]
            if kind == "AccessSpecDecl":
                c["access"] = body.split()[-1]
            elif _BASE.match(body):
                c["bases"] += 1
            elif kind in _METHOD_KINDS and " implicit " not in body + " ":
                deleted = body.endswith(" delete") or " delete " in body
                entry = {"public": c["access"] == "public", "override": False, "static": " static" in body}
                if not deleted:
                    c["methods"].append(entry)
                    last_method = entry
                else:
                    last_method = None
            elif kind == "FieldDecl":
                c["fields"] += 1
            elif kind == "VarDecl":
                c["statics"] += 1
        if kind == "CXXRecordDecl" and " implicit " not in body:
            m = _RECORD.search(body)
            if m:
                parent = stack[-1]["name"] + "::" if stack else ""
                stack.append({"depth": depth, "name": parent + m.group(2), "file": node_file,
                              "access": "public" if m.group(1) != "class" else "private",
                              "bases": 0, "methods": [], "fields": 0, "statics": 0})
                last_method = None
    while stack:
        classes.append(stack.pop())
    ours = [c for c in classes if c["file"].startswith(root)]
    for c in ours:
        c["rel"] = c["file"][len(root):]
        c["all"] = len(c["methods"])
        c["pub"] = sum(1 for m in c["methods"] if m["public"])
        c["ovr"] = sum(1 for m in c["methods"] if m["override"])
    return ours


def class_figures(root, folders):
    """The classes defined in the headers of `folders` (and what those include from the root).
    Should the headers of all the folders not parse as one unit (two headers of different
    libraries may define one internal name), each folder is parsed as a unit of its own."""
    try:
        return read_classes(dump_ast(root, folders), root)
    except ParseError:
        if len(folders) < 2:
            raise
    seen = {}
    for folder in folders:
        for c in read_classes(dump_ast(root, [folder]), root):
            seen.setdefault((c["name"], c["rel"]), c)
    return list(seen.values())
