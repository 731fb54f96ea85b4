#!/usr/bin/env bash
# The structure counts of a checkout of the client (the class sizes, the ways a
# collaborator is reached, the session header's includes, screen kinds written as
# numbers, the small copies), for comparing one tree with another:
#
#     bash scripts/structure-counts.sh <checkout> [--no-duplicates]
#
# Read-only: it writes only into a temporary folder of its own, which it removes.
# Needs clang++, python3, grep, and the `duplicates` tool for the duplicate-pair
# counts (skipped with --no-duplicates or when the tool is missing).
#
# Class figures (member functions, data members, bases) come from clang's own AST, read
# by scripts/structure_classes.py (the same reader scripts/check-structure.py holds
# the code to): one translation unit includes every header of space/, shell/, screens/
# and hud/. Accuracy: exact for what the headers declare (classes defined only inside
# a .cpp file are not counted; a member function is a user-declared method,
# constructor, destructor, conversion or member template, implicit and `= delete` ones
# left out; "public" follows the access specifiers, with class=private and
# struct=public as the default). Every other figure is a grep over the product
# folders, with the pattern printed beside it; the window-command and helper counts
# are heuristics and print the places they count so they can be checked by eye.
set -euo pipefail

if [[ $# -lt 1 || ! -d "$1" ]]; then
    echo "usage: bash $0 <checkout> [--no-duplicates]" >&2
    exit 2
fi
ROOT=$(cd "$1" && pwd)
SCRIPTS=$(cd "$(dirname "$0")" && pwd)
WITH_DUPLICATES=1
[[ "${2:-}" == "--no-duplicates" ]] && WITH_DUPLICATES=0
PRODUCT="platform engine ui net game protocol client space hud screens shell launcher app"
WORK=$(mktemp -d /tmp/structure-counts.XXXXXX)
trap 'rm -rf "$WORK"' EXIT

cd "$ROOT"
echo "# Structure counts of $ROOT ($(git -C "$ROOT" rev-parse --short HEAD 2>/dev/null || echo 'not a git checkout'))"
echo

# ---------------------------------------------------------------- class figures (clang AST)
SCRIPTS="$SCRIPTS" ROOT="$ROOT" python3 - <<'PY'
import os, sys
sys.dont_write_bytecode = True
sys.path.insert(0, os.environ["SCRIPTS"])
import structure_classes
try:
    ours = structure_classes.class_figures(os.environ["ROOT"], [d for d in ("space", "shell", "screens", "hud")
                                                                 if os.path.isdir(os.path.join(os.environ["ROOT"], d))])
except structure_classes.ParseError as error:
    print("clang could not parse the headers; class figures skipped:\n" + str(error), file=sys.stderr)
    sys.exit(0)

def row(c):
    return (f"{c['name']:<34} {c['pub']:>4} public / {c['all']:>4} all member functions, "
            f"{c['ovr']:>3} overrides, {c['fields']:>3} data members (+{c['statics']} static), "
            f"{c['bases']:>2} bases  [{c['rel']}]")

print("## The two large classes (clang AST of the headers)")
for name in ("ArenaView", "KVClient", "GObj", "ClientGameServices", "GameHud"):
    hits = [c for c in ours if c["name"] == name]
    for c in hits:
        print("  " + row(c))
    if not hits:
        print(f"  {name}: not found")
print()
for folder in ("space/", "shell/", "screens/", "hud/"):
    mine = [c for c in ours if c["rel"].startswith(folder)]
    print(f"## Largest classes in {folder} by public member functions ({len(mine)} classes in its headers)")
    for c in sorted(mine, key=lambda c: (-c["pub"], -c["bases"], c["name"]))[:12]:
        print("  " + row(c))
    print(f"## ... by base classes")
    for c in sorted(mine, key=lambda c: (-c["bases"], -c["pub"], c["name"]))[:6]:
        print("  " + row(c))
    over = [c for c in mine if c["pub"] > 60 or c["bases"] > 6]
    print(f"  classes over the bounds (>60 public member functions or >6 bases): {len(over)}"
          + (": " + ", ".join(c["name"] for c in over) if over else ""))
    print()
PY

# ---------------------------------------------------------------- grep figures
count() { # label, then the command whose output lines are counted
    local label=$1
    shift
    printf '%-72s %6s\n' "$label" "$("$@" | wc -l)"
}
srcs() { find "$@" \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null; }
SLOT_RE='\bServiceSlot<[^;()]*>::(Get|Install|Remove)\b|\bScopedService<'

echo "## Reaching collaborators"
count "slot call sites, product code (ServiceSlot<..>::Get/Install/Remove, ScopedService<)" \
    grep -rhoE "$SLOT_RE" --include=*.h --include=*.cpp $PRODUCT
for d in space hud screens shell; do
    count "  of them in $d/" grep -rhoE "$SLOT_RE" --include=*.h --include=*.cpp $d
done
count "  slot reads (ServiceSlot<..>::Get) in screens/" grep -rhoE '\bServiceSlot<[^;()]*>::Get\b' --include=*.h --include=*.cpp screens
count "Reach<Role>(\"..\") call sites (a slot read with its not-handled log), product code" \
    grep -rhoE '\bReach<(const )?[A-Za-z:]+>\("' --include=*.h --include=*.cpp $PRODUCT
count "slot call sites in tests/" grep -rhoE "$SLOT_RE" --include=*.h --include=*.cpp tests
count "std::function in product headers (hooks: members and parameters)" grep -rhoE 'std::function<' --include=*.h $PRODUCT
count "std::function in product code, headers and sources" grep -rhoE 'std::function<' --include=*.h --include=*.cpp $PRODUCT
count "World:: calls in screens/" grep -rhoE '\bWorld::[A-Z][A-Za-z0-9]*\(' --include=*.h --include=*.cpp screens
count "World:: calls in product code" grep -rhoE '\bWorld::[A-Z][A-Za-z0-9]*\(' --include=*.h --include=*.cpp $PRODUCT
count "  product files calling World::PlayerCharacter()" grep -rlE '\bWorld::PlayerCharacter\(' --include=*.h --include=*.cpp $PRODUCT
count "the four hubs named outside their own files (PortScreensHub, Community-, Corporation-, ColonyBuildingScreens)" \
    bash -c "grep -rnE '\b(PortScreensHub|CommunityScreensHub|CorporationScreensHub|ColonyBuildingScreens)\b' --include=*.h --include=*.cpp $PRODUCT | grep -vE '^screens/(port/PortScreensHub|community/CommunityScreensHub|corporation/CorporationScreensHub|colony/ColonyBuildingScreens)\.'"
count "dynamic_cast in shell/ and screens/" grep -rhoE '\bdynamic_cast<' --include=*.h --include=*.cpp shell screens
count "pure virtuals of the 12 object roles (ObjectRemoval .. RemoteShipSession)" bash -c \
    "grep -hE '= 0;' space/ObjectRemoval.h space/EffectPool.h space/ObjectLighting.h space/ObjectSurroundings.h space/PlayerViewpoint.h space/ShotLauncher.h space/weapons/ShotTargets.h space/weapons/ShotImpacts.h space/weapons/GroundDefences.h space/weapons/PlayerTriggers.h space/ships/PlayerShipSession.h space/ships/RemoteShipSession.h 2>/dev/null"
count "file-scope world globals defined (g_heading, g_warpSteps, ... g_jumpPointFrames)" \
    grep -rhE '^(static )?[A-Za-z_:<>0-9]+ g_(heading|warpSteps|warpDirection|lightIntensity|savedPlace|savedTint|nextObjectId|jumpPointFrames)\b' --include=*.cpp --include=*.h space
echo

echo "## Includes of the session header (space/arena/ArenaView.h)"
for d in hud screens shell space bench fuzz tools; do
    count "  files in $d/" grep -rlE '#include "space/arena/ArenaView.h"' --include=*.h --include=*.cpp $d
done
count "  product files (all product folders)" grep -rlE '#include "space/arena/ArenaView.h"' --include=*.h --include=*.cpp $PRODUCT
count "  test files (tests/)" grep -rlE '#include "space/arena/ArenaView.h"' --include=*.h --include=*.cpp tests
echo

echo "## Window-command kinds written as numbers (heuristic; the places follow)"
python3 - $PRODUCT > "$WORK/kinds.txt" <<'PY'
import re, sys, os
folders = sys.argv[1:]
files = []
for d in folders:
    for dp, _, fs in os.walk(d):
        files += [os.path.join(dp, f) for f in fs if f.endswith((".h", ".cpp"))]
text = {f: open(f, errors="replace").read() for f in sorted(files)}
# Where a kind is used as a window command: a line that calls one of these (or
# fills a screen-history entry's kind); every k-constant named on such a line counts
# as a kind, and a number written as the call's first argument counts as a literal.
api = re.compile(r"HandleWindowCommand\(|OpenScreenByKind\(|\bToggle\(|dispatcher\.Add\(|\.kind\s*=|toggleScreenWith\(|"
                 r"OpenScreen\(\s*hud\s*,|PushScreenHistory\(|AttachSubScreen\(|case MenuAction::\w+:\s*return|"
                 r"link\.kind\s*==|for \(int32_t kind : \{")
first_literal = re.compile(r"(?:OpenScreenByKind\(|\bToggle\(|dispatcher\.Add\(|\.kind\s*=|toggleScreenWith\(|"
                           r"OpenScreen\(\s*hud\s*,|PushScreenHistory\()\s*(\d+)\b")
used_names, literals = set(), []
for f, t in text.items():
    if not any(w in t for w in ("ScreenHistory", "WindowCommand", "OpenScreenByKind", "MenuScreenKind", "AttachSubScreen", "RichTextLink")):
        continue
    for n, line in enumerate(t.split("\n"), 1):
        if not api.search(line):
            continue
        used_names.update(re.findall(r"\b(k[A-Z]\w*)\b", line))
        for m in first_literal.finditer(line):
            literals.append(f"{f}:{n}: literal {m.group(1)}")
defs = []
for f, t in text.items():
    for m in re.finditer(r"\b(?:static\s+)?constexpr\s+(?:int32_t|int|uint8_t|uint32_t)\s+(k\w+)\s*=\s*(\d+)\s*;", t):
        if m.group(1) in used_names and int(m.group(2)) <= 39:
            line = t.count("\n", 0, m.start()) + 1
            defs.append(f"{f}:{line}: {m.group(1)} = {m.group(2)}")
for d in defs:
    print("def", d)
for l in literals:
    print("lit", l)
PY
printf '%-72s %6s\n' "named constants defined with a number and used as a window-command kind" "$(grep -c '^def' "$WORK/kinds.txt" || true)"
printf '%-72s %6s\n' "numbers written directly at a window-command call" "$(grep -c '^lit' "$WORK/kinds.txt" || true)"
printf '%-72s %6s\n' "  distinct kind numbers defined in more than one place" \
    "$(grep '^def' "$WORK/kinds.txt" | sed -E 's/.*= //' | sort | uniq -d | wc -l)"
sed 's/^/    /' "$WORK/kinds.txt"
echo

echo "## Small copies in screens/ and hud/"
count "widget-making helpers at file scope (returning unique_ptr<ButtonWnd|RichTextSprite|ListWnd|TextEditWnd|RichTextEdit|StretchWnd>)" \
    grep -rnE '^std::unique_ptr<(ButtonWnd|RichTextSprite|ListWnd|TextEditWnd|RichTextEdit|StretchWnd|TextWnd)> [A-Za-z0-9_]+\(' --include=*.cpp screens hud
count "chat-line helpers at file scope in screens/ (…ChatLine/…CatalogLine functions)" \
    grep -rnE '^(void|bool) [A-Za-z0-9_]*(ChatLine|CatalogLine|ChatCommand)\(' --include=*.cpp screens
count "direct ServiceSlot<ChatDisplay> reads in screens/" grep -rhoE 'ServiceSlot<ChatDisplay>::Get' --include=*.cpp --include=*.h screens
count "child windows held as unique_ptr own…_ members in ui/, hud/, screens/ headers" \
    grep -rhE 'std::unique_ptr<[A-Za-z:]+> own[A-Z][A-Za-z0-9]*_' --include=*.h ui hud screens
count "ChildPart<> members in ui/, hud/, screens/ headers" grep -rhE '\bChildPart<' --include=*.h ui hud screens
echo

if [[ $WITH_DUPLICATES == 1 ]] && command -v duplicates >/dev/null; then
    echo "## duplicates pairs in product code"
    mkdir -p "$WORK/product"
    for d in $PRODUCT; do [[ -d $d ]] && cp -r "$d" "$WORK/product/"; done
    echo "  product folders alone (duplicates --repo <copy of $PRODUCT> --most 200 --seconds 300):"
    duplicates --repo "$WORK/product" --most 200 --seconds 300 > "$WORK/dups-product.txt" 2>&1 || true
    head -1 "$WORK/dups-product.txt" | sed 's/^/    /'
    grep -E '^(incomplete|left out)' "$WORK/dups-product.txt" | sed 's/^/    /' || true
    echo "  whole tree (duplicates --most 200 --seconds 300), rows with both sides in product folders:"
    duplicates --repo "$ROOT" --most 200 --seconds 300 > "$WORK/dups-tree.txt" 2>&1 || true
    head -1 "$WORK/dups-tree.txt" | sed 's/^/    /'
    P='^(platform|engine|ui|net|game|protocol|client|space|hud|screens|shell|launcher|app)/'
    printf '    %s of the %s listed rows\n' \
        "$(grep -E '^D[0-9]+ ' "$WORK/dups-tree.txt" | awk '{print $2, $4}' | sed 's/:[0-9-]*//g' | awk -v p="$P" '$1 ~ p && $2 ~ p' | wc -l)" \
        "$(grep -cE '^D[0-9]+ ' "$WORK/dups-tree.txt" || true)"
    printf '    of them in screens/ on either side: %s\n' \
        "$(grep -E '^D[0-9]+ ' "$WORK/dups-tree.txt" | awk '{print $2, $4}' | sed 's/:[0-9-]*//g' | awk -v p="$P" '$1 ~ p && $2 ~ p && ($1 ~ /^screens\// || $2 ~ /^screens\//)' | wc -l)"
fi
