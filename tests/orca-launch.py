#!/usr/bin/python3
"""Starts Orca, Debian's screen reader, as the Orca test needs it.

    orca-launch.py ORCA_ARGUMENTS...

Orca's own settings are left alone; three things of its launcher
(/usr/bin/orca) are changed:
- it writes its debug file through a block buffer, so that the last lines
  could wait there while the test waits for them: the file is opened line by
  line;
- it refuses to start while the user runs another Orca anywhere on the
  machine (it counts the processes named "orca"), though the test's Orca has
  an accessibility bus of its own: that count is skipped;
- it renames its process "orca", which would stop any other Orca of the same
  user from starting: the name stays the interpreter's.
"""

import importlib.machinery
import importlib.util
import sys

ORCA = "/usr/bin/orca"

loader = importlib.machinery.SourceFileLoader("orca_launcher", ORCA)
launcher = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
loader.exec_module(launcher)  # defines main() without running it
launcher.open = lambda path, mode: open(path, mode, buffering=1)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
sys.argv = [ORCA, *sys.argv[1:]]
sys.exit(launcher.main())
