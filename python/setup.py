"""Builds conefront's extension from the kernel sources in place.

The kernels come from the folders that ../plugins.txt lists (every .cpp file
but a gateway), with common/scratch.cpp, the gateways' scratch allocator;
the compiler flags from ../cmake/build_flags.txt (the exact flags and the
optimisation of a shipped plug-in), and the version from ../CMakeLists.txt,
so that nothing is stated twice. Every file is compiled with the same flags,
as CMake does: conepick's AVX2 scan unit switches its own instruction set
on, and runs only where the CPU has it.
"""
import os
import re
import shlex
import sysconfig
from pathlib import Path

import numpy
from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent


def project_file(name):
    path = ROOT / name
    if not path.is_file():
        raise SystemExit(
            f"conefront: {path} not found. The Python package builds from the whole source tree: "
            f"install it from the python/ folder of a checkout (pip install ./python).")
    return path


def kernel_folders():
    """The kernel folders of every plug-in in plugins.txt, each once, in list order."""
    folders = []
    for line in project_file("plugins.txt").read_text().splitlines():
        words = line.split("#", 1)[0].split()
        for word in words[1:]:
            if not word.endswith(".h") and word not in folders:
                folders.append(word)
    if not folders:
        raise SystemExit("conefront: plugins.txt lists no kernel folder")
    return folders


def build_flags(kind, family):
    """The flags of one line of cmake/build_flags.txt, as CMake reads them."""
    lines = [line.split()[2:] for line in project_file("cmake/build_flags.txt").read_text().splitlines()
             if re.match(rf"^{kind}[ \t]+{family}[ \t]", line)]
    if len(lines) != 1:
        raise SystemExit(f"conefront: build_flags.txt: expected one line for {kind} {family}, found {len(lines)}")
    return lines[0]


def version():
    match = re.search(r"project\(\s*conefront\s+VERSION\s+([0-9.]+)", project_file("CMakeLists.txt").read_text())
    if not match:
        raise SystemExit("conefront: no project version in CMakeLists.txt")
    return match.group(1)


def relative(path):
    # setuptools takes sources as paths relative to this folder, with '/'.
    return os.path.relpath(path, HERE).replace(os.sep, "/")


folders = kernel_folders()
sources = [HERE / "conefront" / "_conefront.cpp", ROOT / "common" / "scratch.cpp"]
for folder in folders:
    sources += [p for p in sorted((ROOT / folder).glob("*.cpp")) if not p.name.endswith("_gateway.cpp")]
# What a change of must rebuild the extension: setuptools looks only at these
# and the sources.
depends = [ROOT / "plugins.txt", ROOT / "cmake" / "build_flags.txt", HERE / "conefront" / "docstrings.h"]
for folder in ["common"] + folders:
    depends += sorted((ROOT / folder).glob("*.h"))


class BuildExt(build_ext):
    """Adds the project's flags for the compiler at hand and refuses inherited
    flags that would change results (fast-math)."""

    def finalize_options(self):
        super().finalize_options()
        if self.parallel is None:
            self.parallel = min(4, os.cpu_count() or 1)

    def build_extensions(self):
        family = "msvc" if self.compiler.compiler_type == "msvc" else "gnu"
        exact = build_flags("exact", family)
        required = "/fp:precise" if family == "msvc" else "-ffp-contract=off"
        if required not in exact:
            raise SystemExit(f"conefront: build_flags.txt: the exact flags must hold {required}")
        inherited = " ".join(filter(None, [sysconfig.get_config_var("CFLAGS"), os.environ.get("CFLAGS"),
                                           os.environ.get("CXXFLAGS"), os.environ.get("CPPFLAGS")]))
        unsafe = [f for f in shlex.split(inherited) if f in ("-ffast-math", "-Ofast", "/fp:fast")
                  or f.startswith("-ffp-contract=") and f != "-ffp-contract=off"]
        if unsafe:
            raise SystemExit(f"conefront: the compiler flags hold {' '.join(unsafe)}, which change results; "
                             f"build without them")
        standard = ["/std:c++17"] if family == "msvc" else ["-std=c++17"]
        for extension in self.extensions:
            # Last on the command line, so that they win over the interpreter's own flags.
            extension.extra_compile_args = standard + build_flags("optimise", family) + exact
        super().build_extensions()


setup(
    version=version(),
    packages=["conefront"],
    ext_modules=[
        Extension(
            "conefront._conefront",
            sources=[relative(p) for p in sources],
            depends=[relative(p) for p in depends],
            include_dirs=[str(ROOT / "common")] + [str(ROOT / f) for f in folders] + [numpy.get_include()],
            language="c++",
        )
    ],
    cmdclass={"build_ext": BuildExt},
)
