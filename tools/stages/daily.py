"""The daily boss stages."""


def stages():
    return []
