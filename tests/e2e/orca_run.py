#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starts Debian's Orca as a private instance: it neither looks for nor replaces other Orcas of
this user (Orca's launcher would refuse to start beside one, or kill it with --replace) and
keeps the name of the Python process it runs in, so no other Orca's clean-up finds it.

  orca_run.py [orca's options...]
"""
import importlib.machinery
import importlib.util
import sys

loader = importlib.machinery.SourceFileLoader("orca_launcher", "/usr/bin/orca")
spec = importlib.util.spec_from_loader("orca_launcher", loader)
launcher = importlib.util.module_from_spec(spec)
loader.exec_module(launcher)
launcher.otherOrcas = lambda: []
launcher.setProcessName = lambda name: None
sys.argv[0] = "orca"
sys.exit(launcher.main())
