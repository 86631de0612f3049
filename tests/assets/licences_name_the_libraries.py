#!/usr/bin/env python3
"""Every library the shipped programs link, and every package the build finds, has its entry in
the licences text: a paragraph whose comment begins with the library's name (and its version,
where the build knows it). Read from CMake's own record of the build (its file API): the link
lines of the programs, the compiler's own libraries and the package files CMake read. A library
this table does not know fails the test, so that a new one cannot come in without its licence.

    licences_name_the_libraries.py BUILD-FOLDER LICENCES-TEXT PROGRAM... -- [NAME=VERSION...]
"""
import json
import pathlib
import re
import subprocess
import sys

# A library's file or link name (without "lib" and its suffixes) -> its entry; None: the system's
# own (Debian's, or Windows' DLLs), which the programs do not carry.
LINKED = [
    (r"Qt6\w+", "Qt"),
    (r"curl(-d)?", "libcurl"),
    (r"gd", "libgd"),
    (r"png(16)?", "libpng"),
    (r"(turbo)?jpeg", "libjpeg-turbo"),
    (r"tiff(xx)?", "libtiff"),
    (r"(webp|webpdemux|webpmux|sharpyuv)", "libwebp"),
    (r"(z|zlib)", "zlib"),
]
RUNTIME_WINDOWS = [
    (r"(stdc\+\+|gcc|gcc_s|gcc_eh|supc\+\+)", "GCC runtime libraries"),
    (r"(mingw32|mingwex|moldname|winpthread|pthread|mingwthrd)", "MinGW-w64 runtime"),
]
SYSTEM = (r"(c|m|dl|rt|pthread|stdc\+\+|gcc|gcc_s|GL|GLX|OpenGL|EGL|"  # Debian's
          r"msvcrt|ucrt|kernel32|user32|gdi32|winspool|shell32|ole32|oleaut32|uuid|comdlg32|advapi32|bcrypt|"
          r"ws2_32|crypt32|wldap32|normaliz|secur32|iphlpapi|userenv|netapi32|version|winmm|dwmapi|uxtheme|"
          r"imm32|shlwapi|setupapi|wtsapi32|mpr|dxgi|d3d\w+|dwrite|d2d1|ntdll|synchronization|authz|"
          r"shcore|comctl32|runtimeobject)")
# The folder of a package file CMake read -> its entry; None: the tests' and the build's own.
PACKAGES = [
    (r"Qt6\w*", "Qt"),
    (r"CURL", "libcurl"),
    (r"CLI11", "CLI11"),
    (r"nlohmann_json", "nlohmann-json"),
    (r"(GTest|benchmark|Threads)", None),
]


def entry_of(name, table):
    for pattern, entry in table:
        if re.fullmatch(pattern, name):
            return entry, True
    return None, False


def link_name(fragment):
    fragment = fragment.strip().strip('"')
    if fragment.startswith("-l"):
        return fragment[2:]
    if fragment.startswith("-") or not fragment:
        return None  # a flag
    base = pathlib.PurePath(fragment).name
    base = re.sub(r"\.(so(\.\d+)*|a|dll\.a|lib|dll)$", "", base)
    return base[3:] if base.startswith("lib") else base


def main():
    build, licences = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    rest = sys.argv[3:]
    programs = rest[:rest.index("--")] if "--" in rest else rest
    versions = dict(v.split("=", 1) for v in (rest[rest.index("--") + 1:] if "--" in rest else []))
    reply = build / ".cmake/api/v1/reply"
    if not any(reply.glob("index-*.json")):
        # The build's first configure wrote the queries after CMake had looked for them: one more
        # generate answers them.
        subprocess.run(["cmake", str(build)], check=True, stdout=subprocess.DEVNULL)
    index = json.loads(max(reply.glob("index-*.json")).read_text())
    objects = {o["kind"]: json.loads((reply / o["jsonFile"]).read_text()) for o in index["objects"]}
    windows = any("mingw" in t["compiler"].get("path", "") for t in objects["toolchains"]["toolchains"])

    needed, unknown = {}, []

    def note(name, why):
        """A linked library: its entry needed, or the system's own, or unknown."""
        entry, known = entry_of(name, LINKED)
        if not known and windows:
            entry, known = entry_of(name, RUNTIME_WINDOWS)
        if not known and not re.fullmatch(SYSTEM, name):
            unknown.append(why)
        if entry:
            needed.setdefault(entry, why)

    build_folder = pathlib.Path(objects["codemodel"]["paths"]["build"])
    targets = {t["name"]: t for t in objects["codemodel"]["configurations"][0]["targets"]}
    for program in programs:
        if program not in targets:
            unknown.append(f"no program {program} in the build")
            continue
        target = json.loads((reply / targets[program]["jsonFile"]).read_text())
        for fragment in target.get("link", {}).get("commandFragments", []):
            if fragment["role"] != "libraries":
                continue
            for part in fragment["fragment"].split():
                name = link_name(part)
                path = pathlib.Path(part.strip('"'))
                if name is None or not path.is_absolute() and not part.startswith("-l") or build_folder in path.parents:
                    continue  # a flag, or one of our own libraries (named from the target's folder)
                note(name, f"{program} links {part}")
    for toolchain in objects["toolchains"]["toolchains"]:
        if toolchain["language"] == "CXX":
            for name in toolchain["compiler"].get("implicit", {}).get("linkLibraries", []):
                note(name, f"the compiler links {name}")
    for file in objects["cmakeFiles"]["inputs"]:
        # A package's files are in a folder of its name under a "cmake" folder.
        parts = pathlib.PurePath(file["path"]).parts
        under = [i for i, part in enumerate(parts[:-2]) if part.lower() == "cmake"]
        if not file.get("isExternal") or file.get("isCMake") or not under:
            continue
        package = parts[under[-1] + 1]
        entry, known = entry_of(package, PACKAGES)
        if not known:
            unknown.append(f"the build finds the package {package} ({file['path']})")
        elif entry:
            needed.setdefault(entry, f"the build finds the package {package}")

    text = licences.read_text(encoding="utf-8")
    missing = []
    for entry, why in sorted(needed.items()):
        name = entry + (" " + versions[entry] if entry in versions else "")
        if not re.search(rf"^Comment: {re.escape(name)}[ :]", text, re.M):
            missing.append(f"{name} ({why})")
    for problem in unknown:
        print(f"a library without a licence entry in this test's table: {problem}", file=sys.stderr)
    for name in missing:
        print(f"the licences text has no entry for {name}", file=sys.stderr)
    if unknown or missing:
        return 1
    print("the licences text names " + ", ".join(sorted(needed)))
    return 0


sys.exit(main())
