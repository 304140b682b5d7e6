"""Scratch folders, the files written into them, and what they hold afterwards."""
import os
import shutil
import stat
import tempfile


class Scratch:
    """A fresh temporary folder, removed afterwards (also when a test left it unwritable)."""

    def __enter__(self):
        self.path = tempfile.mkdtemp(prefix="cadrelle-")
        return self.path

    def __exit__(self, *exc):
        for root, dirs, files in os.walk(self.path):
            os.chmod(root, 0o755)
            for name in files:
                full = os.path.join(root, name)
                if not os.path.islink(full):
                    os.chmod(full, 0o644)
        shutil.rmtree(self.path, ignore_errors=True)


def fresh_folder(path):
    """An empty folder at `path`, made again when it exists."""
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


class Link:
    """An input that is another input's file under a second name (hard or symbolic link)."""

    def __init__(self, target, symbolic=False):
        self.target = target
        self.symbolic = symbolic


def write_files(folder, files):
    """Writes {name: bytes}; a name ending in "/" is an empty folder, a Link value a
    link to another of the files (made after them)."""
    for name, data in sorted(files.items(), key=lambda item: isinstance(item[1], Link)):
        path = os.path.join(folder, name)
        if name.endswith("/"):
            os.mkdir(path)
        elif isinstance(data, Link):
            if data.symbolic:
                os.symlink(data.target, path)
            else:
                os.link(os.path.join(folder, data.target), path)
        else:
            with open(path, "wb") as file:
                file.write(data)


def describe(path):
    """What a path is, following links: ("file", bytes), ("big file", size),
    ("folder", names), ("fifo",) or ("other", mode)."""
    info = os.stat(path)
    if stat.S_ISREG(info.st_mode):
        if info.st_size > 1 << 30:  # sparse giants: their size stands for them
            return ("big file", info.st_size)
        with open(path, "rb") as file:
            return ("file", file.read())
    if stat.S_ISDIR(info.st_mode):
        return ("folder", sorted(os.listdir(path)))
    if stat.S_ISFIFO(info.st_mode):
        return ("fifo",)
    return ("other", info.st_mode)


def snapshot(folder):
    """{name: describe(path)} of every entry of the folder."""
    return {name: describe(os.path.join(folder, name)) for name in os.listdir(folder)}


def check_after(before, folder, allowed_outputs, problems, label):
    """Appends to `problems` every entry of `before` that changed and every new entry
    not among `allowed_outputs`; gives the folder's snapshot."""
    after = snapshot(folder)
    for name, was in before.items():
        if after.get(name) != was:
            problems.append("%s: input %s changed" % (label, name))
    for name in sorted(set(after) - set(before)):
        if name not in allowed_outputs:
            problems.append("%s: unexpected file %s" % (label, name))
    return after
