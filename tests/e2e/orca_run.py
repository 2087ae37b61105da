#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Debian's Orca as a private instance: it neither looks for nor replaces other Orcas of
this user (Orca's launcher would refuse to start beside one, or kill it with --replace) and
keeps the name of the Python process it runs in, so no other Orca's clean-up finds it.

  orca_run.py [orca's options...]
"""
import sys
import types

# Loaded as a module of another name, so that its own start at the end does not run.
launcher = types.ModuleType("orca_launcher")
launcher.__file__ = "/usr/bin/orca"
with open(launcher.__file__, encoding="utf-8") as source:
    exec(compile(source.read(), launcher.__file__, "exec"), launcher.__dict__)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
sys.argv[0] = "orca"
sys.exit(launcher.main())
