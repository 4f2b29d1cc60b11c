"""Where the generator writes each file.

The asset folder is what the game ships: the atlas pages and their map, the
pictures that are not packed (the JPEG backgrounds), sounds, fonts,
skeletons and catalogue.tsv.  The pictures packed into atlas pages are drawn
from their pages, so their originals are made in a work folder beside it
(by default the asset folder's name with "-src" after it: build/assets and
build/assets-src), packed from there and never shipped.  The work folder
also keeps the generator's cache.
"""
import os

from .atlas import group_of

WORK_SUFFIX = "-src"


def default_work(out):
    """The work folder of the asset folder `out`."""
    return os.path.normpath(out) + WORK_SUFFIX


def is_packed(path):
    """True when the catalogued file `path` is packed into an atlas page."""
    return group_of(path) is not None


def path_of(out, work, path):
    """The file of the catalogued `path`: in the work folder when packed."""
    return os.path.join(work if is_packed(path) else out, path)
