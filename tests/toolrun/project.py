"""The project's version, as the root CMakeLists.txt declares it: the one place the
program, its help, its man page and its packages take it from."""
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def version():
    with open(os.path.join(ROOT, "CMakeLists.txt")) as cmake:
        return re.search(r"^project\(cadrelle VERSION (\S+)", cmake.read(), re.M).group(1)
