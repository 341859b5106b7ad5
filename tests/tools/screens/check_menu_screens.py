#!/usr/bin/env python3
"""Fails when the menu screen generator no longer writes exactly the committed templates."""
import filecmp, os, subprocess, sys, tempfile

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..'))
COMMITTED = os.path.join(ROOT, 'resources', 'Prefabs', 'UI')

with tempfile.TemporaryDirectory() as out:
    subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'screens', 'make_menu_screens.py'), '--out', out],
                   check=True)
    written = sorted(os.listdir(out))
    if not written:
        sys.exit('the generator wrote no template')
    drifted = [name for name in written
               if not os.path.exists(os.path.join(COMMITTED, name))
               or not filecmp.cmp(os.path.join(out, name), os.path.join(COMMITTED, name), shallow=False)]
    if drifted:
        sys.exit('these templates differ from what tools/screens/make_menu_screens.py writes '
                 '(edit the script, run it, commit both): ' + ', '.join(drifted))
    print(f'{len(written)} templates match the generator')
