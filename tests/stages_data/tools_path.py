"""Puts the stage and art tools on the import path of the tests beside it, or ends the run as
skipped (status 77) where numpy, which the tools need, is missing."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "..", "tools", "stages")
sys.path.insert(0, TOOLS)
sys.path.insert(0, os.path.join(TOOLS, "..", "art"))

try:
    import numpy  # noqa: F401
except ImportError:
    print("numpy is not installed")
    sys.exit(77)
